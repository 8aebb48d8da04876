#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ErrorReport.h"
#include "engine/core/RoutineRunner.h"

namespace Engine {

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (!promise.continuation || promise.insideParentAwait) {
        return;  // an outermost routine, or the parent's await_suspend carries on
    }
    // A nested routine ended after a wait: its parent is the innermost running one again.
    if (promise.state) {
        promise.state->leaf = promise.continuation;
    }
    // The parent may destroy this frame as it goes on; nothing here touches it afterwards.
    promise.continuation.resume();
}

bool Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) {
        child.state->leaf = handle;
    }
    child.insideParentAwait = true;
    handle.resume();
    child.insideParentAwait = false;
    if (handle.done()) {
        // Ended without waiting: the parent goes on at once.
        if (child.state) {
            child.state->leaf = parent;
        }
        return false;
    }
    return true;
}

void Routine::await_resume() const {
    if (handle && handle.promise().exception) {
        std::rethrow_exception(handle.promise().exception);
    }
}

void Detail::WaitAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
    if (auto* state = waiting.promise().state) {
        state->runner->RegisterWait(*state, kind, seconds, waiting);
    }
}

void RoutineHandle::Stop() {
    if (auto s = state.lock(); s && !s->finished) {
        s->runner->Stop(*s);
    }
    state.reset();
}

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->finished;
}

namespace Detail {

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine, const Behaviour* owner, const Node* context) {
    if (!routine.handle) {
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->runner = this;
    state->root = std::exchange(routine.handle, nullptr);
    state->leaf = state->root;
    state->owner = owner;
    state->context = context;
    state->root.promise().state = state.get();
    routines.push_back(state);
    RoutineHandle handle(state);
    Resume(*state);
    return handle;
}

void RoutineRunner::RegisterWait(RoutineState& state, WaitKind kind, double seconds,
                                 Coro::coroutine_handle<> leaf) {
    state.leaf = leaf;
    state.wait = kind;
    state.waitSerial = serial;
    state.waitFrame = frame;
    if (kind == WaitKind::Seconds) {
        state.wakeTick = now + SecondsToTicks(seconds);
    }
}

void RoutineRunner::Resume(RoutineState& state) {
    state.running = true;
    state.wait = WaitKind::None;
    state.leaf.resume();
    state.running = false;
    if (state.root.done()) {
        if (auto error = state.root.promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (...) {
                ReportCurrentException("routine", state.context);
            }
        }
        Finish(state);
    } else if (state.finished || state.wait == WaitKind::None) {
        // Stopped from inside its own run: the frame goes now that it is suspended. Or
        // suspended on something that is not ours to resume (a foreign awaiter): nobody would
        // ever resume it, so end it rather than leak it silently.
        Finish(state);
    }
}

void RoutineRunner::Finish(RoutineState& state) {
    state.finished = true;
    if (state.root) {
        state.root.destroy();
        state.root = nullptr;
    }
    state.leaf = nullptr;
    dirty = true;
}

void RoutineRunner::Stop(RoutineState& state) {
    if (state.finished && !state.root) {
        return;
    }
    state.finished = true;
    if (!state.running) {
        Finish(state);
    }
    dirty = true;
}

void RoutineRunner::StopOwnedBy(const Behaviour* owner) {
    for (auto& state : routines) {
        if (state->owner == owner && !state->finished) {
            Stop(*state);
        }
    }
}

void RoutineRunner::StopAll() {
    for (auto& state : routines) {
        if (!state->finished || state->root) {
            state->finished = true;
            if (!state->running) {
                Finish(*state);
            }
        }
    }
    Compact();
}

void RoutineRunner::ResumeTimed() {
    const std::uint64_t stage = ++serial;
    // Routines started while this step runs are not part of it; they wait at least until the
    // next one, as do waits begun inside it.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines[i];
        if (state.finished || state.running) {
            continue;
        }
        const bool due =
            (state.wait == WaitKind::NextFrame && state.waitFrame < frame) ||
            (state.wait == WaitKind::Seconds && state.waitSerial < stage && now >= state.wakeTick);
        if (due) {
            Resume(state);
        }
    }
    Compact();
}

void RoutineRunner::ResumeEndOfFrame() {
    const std::uint64_t stage = ++serial;
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines[i];
        if (!state.finished && !state.running && state.wait == WaitKind::EndOfFrame &&
            state.waitSerial < stage) {
            Resume(state);
        }
    }
    Compact();
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(routines.begin(), routines.end(),
                                                  [](const auto& s) { return !s->finished; }));
}

void RoutineRunner::Compact() {
    if (dirty) {
        std::erase_if(routines, [](const auto& s) { return s->finished && !s->root; });
        dirty = false;
    }
}

}  // namespace Detail
}  // namespace Engine
