#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "signals/ISignal.h"

namespace Toolkit::Signal {

// A signal type the registry can make: a class implementing ISignal with a public
// parameterless constructor.
template <class T>
concept RegistrySignal =
    std::is_class_v<T> && std::derived_from<T, ISignal> && std::default_initializable<T>;

// A registry with one signal object per exact type, made on the first request and kept for the
// registry's lifetime. A message type and the signal kind it derives from are two entries.
class SignalWrap {
public:
    SignalWrap() = default;
    SignalWrap(const SignalWrap&) = delete;
    SignalWrap& operator=(const SignalWrap&) = delete;

    template <RegistrySignal T>
    T& Get() {
        if (const auto found = signals.find(typeid(T)); found != signals.end()) {
            return *static_cast<T*>(found->second.object);
        }
        // Made before it is stored, so a constructor that asks this registry for another
        // signal finds the map in one piece.
        auto made = std::make_unique<T>();
        T& signal = *made;
        signals.emplace(typeid(T), Entry{std::move(made), &signal});
        return signal;
    }

private:
    struct Entry {
        std::unique_ptr<ISignal> signal;
        void* object;  // the same object as exactly T, however T derives from ISignal
    };

    std::unordered_map<std::type_index, Entry> signals;
};

}  // namespace Toolkit::Signal
