#pragma once

#include <cstddef>

// How many heap allocations the program has made so far. A benchmark program linked with
// bench_heap_allocations counts them through its replacements of the global allocation
// functions, so that a benchmark can say how many one operation makes.
std::size_t HeapAllocations();
