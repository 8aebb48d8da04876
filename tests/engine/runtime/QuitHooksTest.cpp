/*
 * Tests a static list of callbacks that Run empties as it calls them in the order they were added.
 * The list outlives a single test, so the fixture drains it first, and it silences the console
 * during each test.
 */
#include "engine/runtime/QuitHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"

namespace {

using Engine::QuitHooks;

class QuitHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Console::SetEnabled(false);
        QuitHooks::Run();  // start from no hooks
    }
    void TearDown() override { Engine::Console::SetEnabled(true); }
};

TEST_F(QuitHooksTest, RunsEachHookOnceInOrder) {
    std::vector<std::string> calls;
    QuitHooks::Add([&] { calls.push_back("a"); });
    QuitHooks::Add([&] { calls.push_back("b"); });
    EXPECT_EQ(QuitHooks::Count(), 2u);
    QuitHooks::Run();
    // The second run finds an empty list, so neither hook is called again.
    QuitHooks::Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(QuitHooks::Count(), 0u);
}

TEST_F(QuitHooksTest, HooksMayAddAndRemoveHooksWhileRunning) {
    std::vector<std::string> calls;
    // Captured by reference because the first hook is added before the second one's id exists. The
    // id is filled in before Run, when the hook reads it.
    QuitHooks::Id removed = 0;
    QuitHooks::Add([&] {
        calls.push_back("first");
        QuitHooks::Add([&] { calls.push_back("added"); });
        EXPECT_TRUE(QuitHooks::Remove(removed));
    });
    removed = QuitHooks::Add([&] { calls.push_back("removed"); });
    QuitHooks::Run();
    // A hook added during the run still runs in it, and one removed before its turn is skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    EXPECT_FALSE(QuitHooks::Remove(removed));
}

TEST_F(QuitHooksTest, FailingHookIsLoggedAndOthersStillRun) {
    Engine::LogCapture capture;
    bool ran = false;
    QuitHooks::Add([] { throw std::runtime_error("disk gone"); });
    // An int is not a std::exception and has no message, so it takes the "unknown error" path.
    QuitHooks::Add([] { throw 7; });
    QuitHooks::Add([&] { ran = true; });
    QuitHooks::Run();
    EXPECT_TRUE(ran);
    EXPECT_EQ(capture.Texts(Engine::LogLevel::Error),
              (std::vector<std::string>{"quit hook failed: disk gone",
                                        "quit hook failed with an unknown error"}));
}

TEST_F(QuitHooksTest, EmptyHookIsRefused) {
    EXPECT_THROW(QuitHooks::Add(nullptr), std::invalid_argument);
}

}  // namespace
