#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Fwd.h"

namespace Engine {

namespace Detail {
struct RoutineState;
class RoutineRunner;
}  // namespace Detail

// A deferred routine of the frame loop: a C++20 coroutine that waits with
//     co_await Engine::EndOfFrame();     // until the end of the current frame
//     co_await Engine::NextFrame();      // until the next frame's routine step
//     co_await Engine::Seconds(1.5f);    // until 1.5 s of game time have passed
//     co_await OtherRoutine(args);       // runs a nested routine to its end
// A Routine does nothing until it is started (Behaviour::StartRoutine or Scene::StartRoutine);
// it then runs at once up to its first wait. An exception escaping it is one console error line.
// Write routines as member functions or free functions taking what they need as parameters:
// a lambda's captures die with the lambda object, long before the routine resumes.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = Coro::coroutine_handle<promise_type>;

    // Nested routines hand control back and forth by plain resume() calls, not by symmetric
    // transfer: that needs tail calls, which WebAssembly engines do not all have. Routines
    // nest only a few deep, so the stack stays small.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RoutineState* state = nullptr;
        Coro::coroutine_handle<> continuation;
        std::exception_ptr exception;
        // Running inside the parent's co_await, which goes on by itself if this one ends there.
        bool insideParentAwait = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        Coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) {
                handle.destroy();
            }
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (handle) {
            handle.destroy();
        }
    }

    // Awaiting a routine from another one runs it nested: the outer one goes on when it ends,
    // and an exception escaping it is rethrown in the outer one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    explicit Routine(Handle h) : handle(h) {}
    friend class Detail::RoutineRunner;
    Handle handle;
};

namespace Detail {
enum class WaitKind : std::uint8_t { None, EndOfFrame, NextFrame, Seconds };

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace Detail

inline Detail::WaitAwaiter EndOfFrame() {
    return {Detail::WaitKind::EndOfFrame, 0};
}
inline Detail::WaitAwaiter NextFrame() {
    return {Detail::WaitKind::NextFrame, 0};
}
// Negative and NaN waits count as zero: the routine goes on at the next routine step whose game
// time has not gone backwards, which is the next frame's.
inline Detail::WaitAwaiter Seconds(double seconds) {
    return {Detail::WaitKind::Seconds, seconds};
}

// Stops a running routine: its frame is destroyed and nothing resumes it. Empty handles and
// handles of finished routines stop nothing. Copies refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    void Stop();
    // True while the routine has not finished and has not been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class Detail::RoutineRunner;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> s) : state(std::move(s)) {}
    std::weak_ptr<Detail::RoutineState> state;
};

}  // namespace Engine
