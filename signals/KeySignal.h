#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "signals/Handler.h"
#include "signals/HandlerSet.h"
#include "signals/ISignal.h"

namespace Toolkit::Signal {

// A signal whose handlers are grouped by a text key: a dispatch names a key and reaches only
// the handlers subscribed under it. Keys compare exactly, byte for byte.
//
// A key stays known to the ordinary listeners until Clear, even when its last handler has
// gone; the once-listeners of a key are forgotten, key and all, when a dispatch of the key
// completes. The walks follow the rules of Signal: changing the set of the key being
// dispatched from inside a handler (Clear included) ends the dispatch with std::logic_error,
// while subscribing under other keys, new ones too, is fine.
template <class... T>
class KeySignal : public ISignal {
    static_assert(sizeof...(T) <= 4, "a signal carries at most four values");

public:
    using HandlerType = Handler<T...>;

    KeySignal() = default;
    KeySignal(const KeySignal&) = delete;
    KeySignal& operator=(const KeySignal&) = delete;

    // The key's set is made first, so a null handler (std::invalid_argument naming "handler")
    // still leaves the key known. A handler already under the key stays there once, and the
    // console says so.
    void Listen(std::string_view key, const HandlerType& handler) {
        SetOf(listeners, key).AddUnique(handler);
    }
    void OnceListen(std::string_view key, const HandlerType& handler) {
        SetOf(onceListeners, key).AddUnique(handler);
    }

    // Removes the handler from the key's sets; keys stay, even with empty sets.
    void UnListen(std::string_view key, const HandlerType& handler) {
        if (const auto found = listeners.find(key); found != listeners.end()) {
            found->second.Remove(handler);
        }
        if (const auto found = onceListeners.find(key); found != onceListeners.end()) {
            found->second.Remove(handler);
        }
    }

    // Calls the key's ordinary listeners, then its once-listeners, then forgets the key's
    // once-listeners. A key nobody subscribed under is no error.
    void Dispatch(std::string_view key, const T&... values) {
        if (const auto found = listeners.find(key); found != listeners.end()) {
            found->second.Call(values...);
        }
        if (onceListeners.empty()) {
            return;  // spares hashing the key a second time
        }
        if (const auto found = onceListeners.find(key); found != onceListeners.end()) {
            found->second.Call(values...);
            // The handlers may have added keys and rehashed the map: look the key up again.
            if (const auto again = onceListeners.find(key); again != onceListeners.end()) {
                onceListeners.erase(again);
            }
        }
    }

    void Clear() {
        listeners.clear();
        onceListeners.clear();
    }

    int Count() const final { return static_cast<int>(listeners.size() + onceListeners.size()); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Map =
        std::unordered_map<std::string, Detail::HandlerSet<HandlerType>, KeyHash, std::equal_to<>>;

    static Detail::HandlerSet<HandlerType>& SetOf(Map& map, std::string_view key) {
        if (const auto found = map.find(key); found != map.end()) {
            return found->second;
        }
        return map.try_emplace(std::string(key)).first->second;
    }

    Map listeners;
    Map onceListeners;
};

}  // namespace Toolkit::Signal
