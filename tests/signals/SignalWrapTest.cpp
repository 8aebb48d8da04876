/*
 * Checks a registry that hands out signals by type: static_asserts fix which types it accepts, and
 * the tests show that asking twice gives the same object. Nothing is registered beforehand; a
 * sender and a listener meet simply by calling Get with the same type on the same SignalWrap.
 */
#include "signals/SignalWrap.h"

#include <gtest/gtest.h>

#include "signals/KeySignal.h"
#include "signals/Signal.h"

namespace {

using Toolkit::Signal::ISignal;
using Toolkit::Signal::KeySignal;
using Toolkit::Signal::RegistrySignal;
using Toolkit::Signal::Signal;
using Toolkit::Signal::SignalWrap;

struct ReplayMsg : Signal<> {};
struct LevelStepMsg : Signal<int> {};
struct LevelIntroMsg : Signal<LevelIntroMsg> {
    bool isComplete = false;
    int level = 0;
};

struct NotASignal {};
struct NeedsArgument : Signal<> {
    explicit NeedsArgument(int) {}
};
// Derives from ISignal without going through Signal; the fixed count proves that Get returns this
// very type.
struct Counted : ISignal {
    int Count() const override { return 42; }
};
struct Shared : virtual ISignal {  // however a signal derives from ISignal, Get finds it
    int Count() const override { return 7; }
};

static_assert(RegistrySignal<ReplayMsg>);
static_assert(RegistrySignal<KeySignal<int, int>>);
static_assert(!RegistrySignal<int>);
static_assert(!RegistrySignal<NotASignal>);
// Get takes no arguments, so a type that needs one for its constructor is refused at compile time.
static_assert(!RegistrySignal<NeedsArgument>);
static_assert(!RegistrySignal<ISignal>);

TEST(SignalWrapTest, HandsOutOneObjectPerExactType) {
    SignalWrap wrap;
    ReplayMsg& replay = wrap.Get<ReplayMsg>();
    EXPECT_EQ(&wrap.Get<ReplayMsg>(), &replay);
    EXPECT_EQ(replay.Count(), 0);

    // A message type and the kind it derives from are two entries.
    Signal<int>& plain = wrap.Get<Signal<int>>();
    LevelStepMsg& steps = wrap.Get<LevelStepMsg>();
    // Compared as bare addresses, since the two references have different static types.
    EXPECT_NE(static_cast<void*>(&plain), static_cast<void*>(&steps));
    EXPECT_EQ(&wrap.Get<LevelStepMsg>(), &steps);
    EXPECT_EQ(&wrap.Get<Signal<int>>(), &plain);

    EXPECT_EQ(wrap.Get<Counted>().Count(), 42);
    EXPECT_EQ(wrap.Get<Shared>().Count(), 7);
    EXPECT_EQ(&wrap.Get<Shared>(), &wrap.Get<Shared>());
    EXPECT_EQ(wrap.Get<KeySignal<>>().Count(), 0);

    SignalWrap other;
    EXPECT_NE(&other.Get<ReplayMsg>(), &replay) << "each registry has its own signals";
}

// Senders and listeners that share the registry reach each other through it.
struct Bar {
    void OnIntro(const LevelIntroMsg& msg) { level = msg.level; }
    int level = 0;
};

TEST(SignalWrapTest, SharedRegistryConnectsSenderAndListener) {
    SignalWrap wrap;
    Bar bar;
    wrap.Get<LevelIntroMsg>().Listen(Toolkit::Signal::Bind<&Bar::OnIntro>(&bar));
    // A separate object from the one in the registry: that one holds the subscription, this one
    // carries the data.
    LevelIntroMsg msg;
    msg.level = 2;
    wrap.Get<LevelIntroMsg>().Dispatch(msg);
    EXPECT_EQ(bar.level, 2);
    // A newly bound handler for the same object and method is enough to unsubscribe.
    wrap.Get<LevelIntroMsg>().UnListen(Toolkit::Signal::Bind<&Bar::OnIntro>(&bar));
    EXPECT_EQ(wrap.Get<LevelIntroMsg>().Count(), 0);
}

}  // namespace
