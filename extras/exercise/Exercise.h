#pragma once

#include "engine/core/Behaviour.h"

// Base of the exercise set-ups: a behaviour placed beside a view manager that drives it through
// a scripted sequence, writing "开始测试 " and "测试完成 " with its class name around it.
class Exercise : public Engine::Behaviour {
public:
    // Whether the sequence has run to its end (since it last began).
    bool Finished() const { return finished; }

protected:
    void Begin();
    void End();

private:
    bool finished = false;
};
