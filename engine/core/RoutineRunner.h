#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Routine.h"

namespace Engine {

namespace Detail {

// Game time is kept in whole microseconds so that repeated steps add up exactly: ten steps of
// 0.1 s are 1 s, not 0.9999999, and two steps of 0.1f reach a wait of 0.2f. Negative and NaN
// durations count as zero.
inline constexpr double kTicksPerSecond = 1e6;
inline std::int64_t SecondsToTicks(double seconds) {
    if (!(seconds > 0)) {
        return 0;
    }
    return std::llround(std::min(seconds, 1e12) * kTicksPerSecond);
}

// One started routine: the outermost coroutine, the innermost one that is waiting, and why.
struct RoutineState {
    RoutineRunner* runner = nullptr;
    Routine::Handle root;
    Coro::coroutine_handle<> leaf;
    const Behaviour* owner = nullptr;
    const Node* context = nullptr;
    WaitKind wait = WaitKind::None;
    std::int64_t wakeTick = 0;
    std::uint64_t waitSerial = 0;
    std::uint64_t waitFrame = 0;
    bool running = false;
    bool finished = false;
};

// Keeps the scene's routines and resumes them in the frame's routine steps. Owned by the Scene.
class RoutineRunner {
public:
    RoutineRunner(const std::int64_t& nowTick, const std::uint64_t& frameNumber)
        : now(nowTick), frame(frameNumber) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Routine routine, const Behaviour* owner, const Node* context);
    void Stop(RoutineState& state);
    void StopOwnedBy(const Behaviour* owner);
    void StopAll();

    // The routine step: routines whose frame or time wait is over.
    void ResumeTimed();
    // The end-of-frame step.
    void ResumeEndOfFrame();

    void RegisterWait(RoutineState& state, WaitKind kind, double seconds,
                      Coro::coroutine_handle<> leaf);
    std::size_t Count() const;

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    const std::int64_t& now;
    const std::uint64_t& frame;
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::uint64_t serial = 1;
    bool dirty = false;
};

}  // namespace Detail
}  // namespace Engine
