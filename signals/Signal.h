#pragma once

#include "signals/Handler.h"
#include "signals/HandlerSet.h"
#include "signals/ISignal.h"

namespace Toolkit::Signal {

// A typed channel carrying zero to four values. Message types derive from it:
//     struct ReplayMsg : Signal<> {};
//     struct LevelStepMsg : Signal<int> {};
//     struct LevelIntroMsg : Signal<LevelIntroMsg> { bool isComplete = false; ... };
//
// Ordinary listeners are called by every dispatch; once-listeners by the first dispatch that
// completes after they subscribed, always after the ordinary ones. A dispatch walks the live
// handler sets: changing the set being walked from inside a handler ends the dispatch with
// std::logic_error, while changing the other set is fine (a once-listener added by an ordinary
// listener runs in the same dispatch). An ordinary listener may dispatch again.
//
// A signal is identified by its address (its handlers point at owners that subscribed to this
// very object), so it is neither copied nor moved.
template <class... T>
class Signal : public ISignal {
    static_assert(sizeof...(T) <= 4, "a signal carries at most four values");

public:
    using HandlerType = Handler<T...>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // A null handler throws std::invalid_argument naming "handler"; a handler already
    // subscribed stays subscribed once, and the console says so.
    void Listen(const HandlerType& handler) { listeners.AddUnique(handler); }
    void OnceListen(const HandlerType& handler) { onceListeners.AddUnique(handler); }

    // Removes the handler from both sets; one it does not hold is no error.
    void UnListen(const HandlerType& handler) {
        listeners.Remove(handler);
        onceListeners.Remove(handler);
    }

    // Calls the ordinary listeners, then the once-listeners, with the same values (a record is
    // passed by reference, the same object to every handler), then forgets the once-listeners.
    // An exception from a handler leaves at once and keeps every once-listener subscribed.
    void Dispatch(const T&... values) {
        listeners.Call(values...);
        onceListeners.Call(values...);
        onceListeners.Clear();
    }

    void Clear() {
        listeners.Clear();
        onceListeners.Clear();
    }

    int Count() const final { return static_cast<int>(listeners.Count() + onceListeners.Count()); }

private:
    Detail::HandlerSet<HandlerType> listeners;
    Detail::HandlerSet<HandlerType> onceListeners;
};

}  // namespace Toolkit::Signal
