#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tamsel {

// Reuses items that are expensive to make. Items are reset when handed out, not when given
// back. Not for use from several threads at once.
//
//     Tamsel::ObjectPool<std::shared_ptr<Bullet>> pool(
//         8, [] { return std::make_shared<Bullet>(); }, [](auto& bullet) { bullet->Rewind(); });
template <class T>
class ObjectPool {
public:
    // Makes initSize items at once. A missing factory or reset is std::invalid_argument naming
    // "onCreate" or "onReset"; a negative size is std::out_of_range.
    ObjectPool(int initSize, std::function<T()> onCreate, std::function<void(T&)> onReset)
        : onCreate(std::move(onCreate)), onReset(std::move(onReset)) {
        if (!this->onCreate) {
            throw std::invalid_argument("onCreate: must not be null");
        }
        if (!this->onReset) {
            throw std::invalid_argument("onReset: must not be null");
        }
        if (initSize < 0) {
            throw std::out_of_range("initSize: must not be negative");
        }
        AddItems(initSize);
    }

    // The most recently returned idle item, or a new one; reset either way.
    T Get() {
        T item = [&] {
            if (container.empty()) {
                return onCreate();
            }
            T top = std::move(container.back());
            container.pop_back();
            return top;
        }();
        onReset(item);
        return item;
    }

    // Keeps the item for reuse. An empty item (a null pointer) is ignored, and so is the item
    // that was just returned (returning one twice in a row keeps it once); one returned earlier
    // and lying deeper is not noticed.
    void Return(T item) {
        if constexpr (requires { item == nullptr; }) {
            if (item == nullptr) {
                return;
            }
        }
        if constexpr (std::equality_comparable<T>) {
            if (!container.empty() && container.back() == item) {
                return;
            }
        }
        container.push_back(std::move(item));
    }

    // The number of idle items.
    int Count() const { return static_cast<int>(container.size()); }

private:
    void AddItems(int size) {
        container.reserve(container.size() + static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) {
            container.push_back(onCreate());
        }
    }

    std::vector<T> container;  // a stack: the back is the top
    std::function<T()> onCreate;
    std::function<void(T&)> onReset;
};

}  // namespace Tamsel
