#pragma once

#include "engine/core/Routine.h"
#include "extras/exercise/Exercise.h"

// The base of most set-ups: each time it becomes active it begins, waits for the end of the
// frame, runs Test to its end and ends.
class ViewTest : public Exercise {
protected:
    virtual Engine::Routine Test() = 0;
    void OnEnable() override;

private:
    Engine::Routine StartTest();
};

class NotExistViewTest final : public ViewTest {
    Engine::Routine Test() override;
};
class OpenWithDataViewButNoPassDataVTest final : public ViewTest {
    Engine::Routine Test() override;
};
class OpenWithDataViewTest final : public ViewTest {
    Engine::Routine Test() override;
};
class SimpleWindowViewTest final : public ViewTest {
    Engine::Routine Test() override;
};
class OpenCloseSimpleViewTest final : public ViewTest {
    Engine::Routine Test() override;
};
class OpenCloseSimpleAnimViewTest final : public ViewTest {
    Engine::Routine Test() override;
};
class OpenCloseCountViewTest final : public ViewTest {
    Engine::Routine Test() override;
};
class QuickOpenCloseSimpleViewTest final : public ViewTest {
    Engine::Routine Test() override;
};
class QuickOpenCloseSimpleAnimViewTest final : public ViewTest {
    Engine::Routine Test() override;
};
