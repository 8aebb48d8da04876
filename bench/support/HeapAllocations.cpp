/*
 * Replaces the global allocation operators with ones built on malloc and free that keep a running
 * count. Array new goes through the single-object one and so is counted once, while the deletes
 * leave the count alone: the difference of two readings is the number of allocations made between
 * them.
 */
#include "bench/support/HeapAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

std::size_t HeapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

#if defined(__GNUC__) && !defined(__clang__)
// g++ cannot see that these are the program's own matching pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    // Relaxed order is enough, since the count must be exact but guards no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would look like a failure here, so such a
    // request asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
