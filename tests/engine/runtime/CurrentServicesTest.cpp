/*
 * Tests a scope object that swaps current services and puts the former ones back when it is
 * destroyed. Clock and Store forward to per-type installed pointers reached through static
 * functions, so a value left behind would be seen by later code. Scopes may nest, and must end in
 * reverse order of their creation.
 */
#include "engine/runtime/CurrentServices.h"

#include <gtest/gtest.h>

#include "engine/log/Console.h"
#include "engine/runtime/Installed.h"

namespace {

// Two services of the two kinds: one with a built-in default, one that may be missing.
struct Clock {
    int id = 0;
    static Clock& Current() { return Engine::Installed<Clock>::Current(); }
    static Clock* SetCurrent(Clock* clock) { return Engine::Installed<Clock>::Set(clock); }
};
struct Store {
    int id = 0;
    static Store* Current() { return Engine::Installed<Store, Engine::NoBuiltIn>::Current(); }
    static Store* SetCurrent(Store* store) {
        return Engine::Installed<Store, Engine::NoBuiltIn>::Set(store);
    }
};

TEST(CurrentServices, InstallsForTheScopeAndPutsBackWhatWasThere) {
    Clock builtIn = Clock::Current();
    Clock outer{1};
    Clock inner{2};
    Store store{3};
    ASSERT_EQ(Store::Current(), nullptr);
    {
        Engine::CurrentServices outerScope;
        outerScope.Install<Clock>(&outer);
        {
            Engine::CurrentServices scope;
            // Clock is installed twice, so the order of undoing matters. Backwards, it returns to
            // inner and then to outer; forwards, it would end at inner.
            scope.Install<Clock>(&inner).Install<Store>(&store).Install<Clock>(&outer);
            EXPECT_EQ(&Clock::Current(), &outer);
            EXPECT_EQ(Store::Current(), &store);
        }
        // Put back last installed first: the inner scope ends as it began.
        EXPECT_EQ(&Clock::Current(), &outer);
        EXPECT_EQ(Store::Current(), nullptr);
    }
    EXPECT_EQ(Clock::Current().id, builtIn.id);
    // Set returns the pointer it replaces, so null shows that no Clock was still installed.
    EXPECT_EQ(Clock::SetCurrent(nullptr), nullptr);  // the built-in one again
}

TEST(CurrentServices, KeepPutsBackWhatTheScopeChangedOnItsOwn) {
    Clock mine{4};
    Store store{5};
    const bool consoleWasOn = Engine::Console::Enabled();
    {
        Engine::CurrentServices scope;
        // Keep notes the present values without installing anything, so it must come before the
        // direct changes below.
        scope.Keep<Clock>().Keep<Store>().KeepConsole();
        Clock::SetCurrent(&mine);
        Store::SetCurrent(&store);
        // Flipping the setting makes a real change whichever way the console started.
        Engine::Console::SetEnabled(!consoleWasOn);
    }
    EXPECT_NE(&Clock::Current(), &mine);
    EXPECT_EQ(Store::Current(), nullptr);
    EXPECT_EQ(Engine::Console::Enabled(), consoleWasOn);
    {
        Engine::CurrentServices scope;
        scope.SetConsole(false);
        EXPECT_FALSE(Engine::Console::Enabled());
    }
    EXPECT_EQ(Engine::Console::Enabled(), consoleWasOn);
}

}  // namespace
