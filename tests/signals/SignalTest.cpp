/*
 * Pins down how a signal stores, calls and drops its handlers: typed tests run over five value
 * lists, then plain tests cover signals that carry their own record type and a large handler set.
 * Listeners write their names into a shared journal, so a test subscribes, dispatches and compares
 * the journal with the expected call order. The ordinary set is walked before the once set, and
 * the expected journals rest on that. A listener's `during` hook lets a test throw, change the
 * signal or dispatch again from inside a call.
 */
#include "signals/Signal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/log/LogCapture.h"
#include "tests/signals/Listener.h"

namespace {

using Engine::LogCapture;
using SignalTesting::DuplicateLine;
using SignalTesting::Journal;
using Toolkit::Signal::Bind;
using Toolkit::Signal::Signal;

// Packs a value list into one type, since a typed test takes a single type parameter. Arity<int,
// std::string> yields Signal<int, std::string> and the values 7 and "七".
template <class... T>
struct Arity {
    using SignalType = Signal<T...>;
    using ListenerType = SignalTesting::Listener<T...>;
    static std::tuple<T...> Values() { return SignalTesting::Samples<T...>(); }
};

// Every behaviour holds for each of the five signal kinds alike.
template <class A>
class SignalTest : public ::testing::Test {
protected:
    using Sig = typename A::SignalType;
    using Sub = typename A::ListenerType;

    // Unpacks the sample tuple into separate arguments; for Arity<> this becomes a call with none.
    // It is static and takes the signal so that the table test can drive a signal of its own.
    static void Dispatch(Sig& signal) {
        std::apply([&signal](const auto&... values) { signal.Dispatch(values...); }, A::Values());
    }
    void Dispatch() { Dispatch(signal); }
    // Empties the journal while returning it, so the next comparison sees only the calls made
    // since.
    Journal TakeJournal() { return std::exchange(journal, {}); }

    Sig signal;
    // Must stay above h and g: they keep a pointer to it, and members are built in declaration
    // order and destroyed in reverse.
    Journal journal;
    Sub h{"h", journal};
    Sub g{"g", journal};
    LogCapture log;
};

using Arities =
    ::testing::Types<Arity<>, Arity<int>, Arity<int, std::string>, Arity<int, std::string, double>,
                     Arity<int, std::string, double, std::vector<int>>>;
// In a typed test the fixture is a dependent base class, so its members need this-> and its types
// need TestFixture::.
TYPED_TEST_SUITE(SignalTest, Arities);

TYPED_TEST(SignalTest, NewSignalIsEmptyAndDispatchesToNobody) {
    EXPECT_EQ(this->signal.Count(), 0);
    this->Dispatch();
    EXPECT_TRUE(this->journal.empty());
    EXPECT_EQ(this->signal.Count(), 0);
}

TYPED_TEST(SignalTest, DispatchHandsEveryHandlerTheValuesInOrder) {
    this->signal.Listen(this->h.Handler());
    this->signal.OnceListen(this->g.Handler());
    this->Dispatch();
    // One tuple in the vector means exactly one call. For Arity<> the tuple is empty, but the
    // length still proves that the call took place.
    const std::vector expected{TypeParam::Values()};
    EXPECT_EQ(this->h.received, expected);
    EXPECT_EQ(this->g.received, expected);
}

TYPED_TEST(SignalTest, DuplicateListenKeepsOneSubscriptionAndSaysSoOnce) {
    this->signal.Listen(this->h.Handler());
    // Handler() binds anew on each call, so the second handler is recognised by what it is bound
    // to, not as the same object.
    this->signal.Listen(this->h.Handler());
    EXPECT_EQ(this->signal.Count(), 1);
    EXPECT_EQ(this->log.Texts(Engine::LogLevel::Info),
              std::vector{DuplicateLine(this->h.Handler())});
    this->Dispatch();
    EXPECT_EQ(this->h.Calls(), 1);
}

TYPED_TEST(SignalTest, OneHandlerInBothSetsIsCalledInEachPass) {
    this->signal.OnceListen(this->h.Handler());
    this->signal.Listen(this->g.Handler());
    this->signal.Listen(this->h.Handler());
    EXPECT_EQ(this->signal.Count(), 3);
    EXPECT_TRUE(this->log.Lines().empty()) << "the duplicate test is per set";

    this->Dispatch();
    // h was once-subscribed before the others, yet that call comes last: the pass decides first,
    // then the order within a set.
    EXPECT_EQ(this->TakeJournal(), (Journal{"g", "h", "h"})) << "ordinary listeners first";
    // Of the three entries only the once entry of h is gone; its ordinary entry stays.
    EXPECT_EQ(this->signal.Count(), 2);
    this->Dispatch();
    EXPECT_EQ(this->TakeJournal(), (Journal{"g", "h"}));
}

TYPED_TEST(SignalTest, OnceListenerIsCalledByTheFirstDispatchOnly) {
    this->signal.OnceListen(this->h.Handler());
    EXPECT_EQ(this->signal.Count(), 1);
    this->Dispatch();
    EXPECT_EQ(this->signal.Count(), 0);
    this->Dispatch();
    EXPECT_EQ(this->h.Calls(), 1);
}

TYPED_TEST(SignalTest, UnListenGoesByOwnerAndMethod) {
    typename TestFixture::Sub twin{"twin", this->journal};  // same class and method, other object
    this->signal.Listen(this->h.Handler());
    this->signal.OnceListen(this->h.Handler());
    this->signal.Listen(twin.Handler());

    this->signal.UnListen(this->g.Handler());  // not subscribed: nothing happens
    // An empty handler is ignored here, while Listen and OnceListen throw on a null one.
    this->signal.UnListen({});
    EXPECT_EQ(this->signal.Count(), 3);

    this->signal.UnListen(this->h.Handler());  // made anew; leaves both sets
    EXPECT_EQ(this->signal.Count(), 1);
    this->Dispatch();
    EXPECT_EQ(this->journal, Journal{"twin"});
    EXPECT_TRUE(this->log.Lines().empty());
}

TYPED_TEST(SignalTest, NullHandlerIsRefusedNamingTheParameter) {
    this->signal.Listen(this->h.Handler());
    for (const bool once : {false, true}) {
        SCOPED_TRACE(once ? "OnceListen" : "Listen");
        // A try block rather than EXPECT_THROW, because the message is checked too. An exception
        // of another type leaves the block and fails the test.
        try {
            if (once) {
                this->signal.OnceListen({});
            } else {
                // A handler bound to a null owner has to be refused like an empty one. Bind and
                // Listen both run inside the try, so the test does not tell which of them throws.
                this->signal.Listen(
                    Bind<&TestFixture::Sub::On>(static_cast<typename TestFixture::Sub*>(nullptr)));
            }
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "handler");
        }
        // The refused call must leave the earlier subscription of h as it was.
        EXPECT_EQ(this->signal.Count(), 1);
    }
}

TYPED_TEST(SignalTest, ClearForgetsBothSets) {
    this->signal.Listen(this->h.Handler());
    this->signal.OnceListen(this->g.Handler());
    this->signal.Clear();
    EXPECT_EQ(this->signal.Count(), 0);
    this->Dispatch();
    EXPECT_TRUE(this->journal.empty());
}

TYPED_TEST(SignalTest, HandlerErrorStopsDispatchAndKeepsOnceListeners) {
    using Sub = typename TestFixture::Sub;
    Sub thrower{"thrower", this->journal};
    Sub later{"later", this->journal};
    // The hook runs after the call is recorded, so "thrower" appears in the journal although it
    // throws.
    thrower.during = [] { throw std::runtime_error("boom"); };

    // In the ordinary pass: nothing after it runs, the once-listeners wait for the next dispatch.
    this->signal.Listen(thrower.Handler());
    this->signal.Listen(later.Handler());
    this->signal.OnceListen(this->h.Handler());
    EXPECT_THROW(this->Dispatch(), std::runtime_error);
    EXPECT_EQ(this->TakeJournal(), Journal{"thrower"});
    EXPECT_EQ(this->signal.Count(), 3);

    // Without the thrower the next dispatch completes, reaching h, which had been kept waiting,
    // and then emptying the once set.
    this->signal.UnListen(thrower.Handler());
    this->Dispatch();
    EXPECT_EQ(this->TakeJournal(), (Journal{"later", "h"}));
    EXPECT_EQ(this->signal.Count(), 1);

    // In the once pass: the once set is not emptied, so even the ones already called stay.
    this->signal.OnceListen(this->g.Handler());
    this->signal.OnceListen(thrower.Handler());
    EXPECT_THROW(this->Dispatch(), std::runtime_error);
    EXPECT_EQ(this->TakeJournal(), (Journal{"later", "g", "thrower"}));
    // With the hook gone, g and thrower are called a second time, which shows that the failed pass
    // kept them. This pass finishes and drops both, leaving only later.
    thrower.during = nullptr;
    this->Dispatch();
    EXPECT_EQ(this->TakeJournal(), (Journal{"later", "g", "thrower"}));
    EXPECT_EQ(this->signal.Count(), 1);
}

// A handler changes the signal from inside a dispatch: ordinary listeners "first" and "after"
// and once-listener "once" are subscribed, and one of them acts on its first call.
TYPED_TEST(SignalTest, ChangesDuringDispatchEndItOnlyWhenTheWalkedSetChanges) {
    using Sig = typename TestFixture::Sig;
    using Sub = typename TestFixture::Sub;
    // One row of the table. `breaks` is true just where the action really alters the set being
    // walked: OnceListen from "first" touches the other set and the dispatch goes on to call the
    // stranger, while the same call from "once" ends in a logic_error. A duplicate Listen or the
    // removal of an unknown handler alters nothing.
    struct Case {
        const char* what;
        bool byOnceListener;  // otherwise by "first"
        // A plain function pointer: the lambdas in the table capture nothing and get the signal
        // and listeners as arguments.
        void (*act)(Sig& signal, Sub& self, Sub& stranger);
        bool breaks;
        Journal calls;      // by the dispatch in which the handler acts
        Journal nextCalls;  // by the dispatch after it
    };
    // What a broken dispatch leaves behind shows in the last column. If "first" breaks it, "once"
    // was not reached and runs next time; if "once" breaks it, the once set is not emptied, so
    // "once" is called again unless the action removed it.
    const Case cases[] = {
        {"unsubscribes itself",
         false,
         [](Sig& s, Sub& self, Sub&) { s.UnListen(self.Handler()); },
         true,
         {"first"},
         {"after", "once"}},
        {"subscribes a stranger",
         false,
         [](Sig& s, Sub&, Sub& stranger) { s.Listen(stranger.Handler()); },
         true,
         {"first"},
         {"first", "after", "stranger", "once"}},
        {"clears the signal", false, [](Sig& s, Sub&, Sub&) { s.Clear(); }, true, {"first"}, {}},
        {"subscribes itself again",
         false,
         [](Sig& s, Sub& self, Sub&) { s.Listen(self.Handler()); },
         false,
         {"first", "after", "once"},
         {"first", "after"}},
        {"unsubscribes a stranger",
         false,
         [](Sig& s, Sub&, Sub& stranger) { s.UnListen(stranger.Handler()); },
         false,
         {"first", "after", "once"},
         {"first", "after"}},
        {"once-subscribes a stranger",
         false,
         [](Sig& s, Sub&, Sub& stranger) { s.OnceListen(stranger.Handler()); },
         false,
         {"first", "after", "once", "stranger"},
         {"first", "after"}},
        {"unsubscribes itself",
         true,
         [](Sig& s, Sub& self, Sub&) { s.UnListen(self.Handler()); },
         true,
         {"first", "after", "once"},
         {"first", "after"}},
        {"once-subscribes a stranger",
         true,
         [](Sig& s, Sub&, Sub& stranger) { s.OnceListen(stranger.Handler()); },
         true,
         {"first", "after", "once"},
         {"first", "after", "once", "stranger"}},
        {"clears the signal",
         true,
         [](Sig& s, Sub&, Sub&) { s.Clear(); },
         true,
         {"first", "after", "once"},
         {}},
        {"subscribes a stranger",
         true,
         [](Sig& s, Sub&, Sub& stranger) { s.Listen(stranger.Handler()); },
         false,
         {"first", "after", "once"},
         {"first", "after", "stranger"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.byOnceListener ? "once-listener " : "listener ") + c.what);
        // Each row gets its own signal, journal and listeners, so subscriptions left by one case
        // cannot reach the next.
        Sig signal;
        Journal journal;
        Sub first{"first", journal}, after{"after", journal}, once{"once", journal};
        Sub stranger{"stranger", journal};
        signal.Listen(first.Handler());
        signal.Listen(after.Handler());
        signal.OnceListen(once.Handler());
        Sub& actor = c.byOnceListener ? once : first;
        // The handler refers to the listener object, so a hook set after subscribing still takes
        // effect.
        actor.during = [&] { c.act(signal, actor, stranger); };

        if (c.breaks) {
            EXPECT_THROW(TestFixture::Dispatch(signal), std::logic_error);
        } else {
            EXPECT_NO_THROW(TestFixture::Dispatch(signal));
        }
        EXPECT_EQ(std::exchange(journal, {}), c.calls);
        // Otherwise the actor would act again: a "first" that once-subscribes the stranger would
        // bring it back, and the second journal would read first, after, stranger.
        actor.during = nullptr;
        TestFixture::Dispatch(signal);
        EXPECT_EQ(journal, c.nextCalls);
    }
}

TYPED_TEST(SignalTest, ChangeMadeByTheLastHandlerIsStillCaught) {
    this->signal.Listen(this->h.Handler());
    this->h.during = [this] { this->signal.UnListen(this->h.Handler()); };
    // h is the only listener, so there is no next step at which to notice the change; the walk has
    // to check after its last call too.
    EXPECT_THROW(this->Dispatch(), std::logic_error);
    // The exception does not undo the removal.
    EXPECT_EQ(this->signal.Count(), 0);
}

TYPED_TEST(SignalTest, OrdinaryListenerMayDispatchAgain) {
    using Sub = typename TestFixture::Sub;
    Sub nester{"nester", this->journal};
    Sub once{"once", this->journal};
    this->signal.Listen(nester.Handler());
    this->signal.Listen(this->h.Handler());
    this->signal.OnceListen(once.Handler());
    bool nested = false;
    nester.during = [this, &nested] {
        // std::exchange returns the old value, so only the first call dispatches again; the inner
        // call of the same listener finds true and the recursion ends.
        if (!std::exchange(nested, true)) {
            this->Dispatch();  // runs whole: both passes, and forgets the once-listener
        }
    };
    this->Dispatch();
    // The outer dispatch calls nester, the inner one runs nester, h, once, and the outer then
    // resumes with h. Its own once pass finds the set already empty.
    EXPECT_EQ(this->journal, (Journal{"nester", "nester", "h", "once", "h"}));
    EXPECT_EQ(this->signal.Count(), 2);
}

// Not allowed, but it must fail cleanly: the inner dispatch empties the set the outer walks.
TYPED_TEST(SignalTest, OnceListenerDispatchingItsOwnSignalEndsWithLogicError) {
    this->signal.OnceListen(this->h.Handler());
    this->signal.OnceListen(this->g.Handler());
    bool nested = false;
    this->h.during = [this, &nested] {
        if (!std::exchange(nested, true)) {
            this->Dispatch();
        }
    };
    EXPECT_THROW(this->Dispatch(), std::logic_error);
    // The outer pass calls h, whose inner dispatch calls h and g and empties the set. Back outside
    // the change is noticed before g gets a second call.
    EXPECT_EQ(this->journal, (Journal{"h", "h", "g"}));
    EXPECT_EQ(this->signal.Count(), 0);
}

// The message types of the play screen are signals of their own records.
struct IntroMsg : Signal<IntroMsg> {
    int level = 0;
};

struct TopBar {
    void OnIntro(const IntroMsg& msg) { seen.push_back(&msg); }
    void OnLevelStepMsg(int remain) { steps.push_back(remain); }
    // Holds addresses, not copies, so a test can tell whether a handler got the very object that
    // was dispatched. They are valid only while that record lives.
    std::vector<const IntroMsg*> seen;
    std::vector<int> steps;
};

TEST(SignalRecordTest, EveryHandlerGetsTheSameRecordObject) {
    IntroMsg channel;
    TopBar one;
    TopBar two;
    channel.Listen(Bind<&TopBar::OnIntro>(&one));
    channel.OnceListen(Bind<&TopBar::OnIntro>(&two));
    // Same type as channel but another role: channel holds the handlers, msg is just the value
    // passed to them.
    IntroMsg msg;
    msg.level = 3;
    channel.Dispatch(msg);
    EXPECT_EQ(one.seen, std::vector<const IntroMsg*>{&msg});
    EXPECT_EQ(two.seen, std::vector<const IntroMsg*>{&msg});
    EXPECT_EQ(msg.Count(), 0) << "a record's own handler sets are left alone";
}

TEST(SignalRecordTest, DuplicateLineNamesOwnerClassAndMethod) {
    LogCapture log;
    Signal<int> steps;
    TopBar bar;
    steps.Listen(Bind<&TopBar::OnLevelStepMsg>(&bar));
    steps.Listen(Bind<&TopBar::OnLevelStepMsg>(&bar));
    // TopBar sits in an unnamed namespace, yet the line shows the bare class name. Comparing all
    // lines also proves that nothing else was logged.
    EXPECT_EQ(
        log.Lines(),
        (std::vector<Engine::LogLine>{
            {Engine::LogLevel::Info, "试图重复添加：TopBar.OnLevelStepMsg，该handler将无效"}}));
}

// Growth, removals and reuse of freed places must keep every handler reachable exactly once.
TEST(SignalSetTest, ManyHandlersSurviveGrowthRemovalAndReuse) {
    Journal journal;
    std::vector<std::unique_ptr<SignalTesting::Listener<int>>> subs;
    for (int i = 0; i < 300; ++i) {
        subs.push_back(std::make_unique<SignalTesting::Listener<int>>(std::to_string(i), journal));
    }
    Signal<int> signal;
    for (int i = 0; i < 200; ++i) {
        signal.Listen(subs[i]->Handler());
    }
    // Removes 0, 3, ... 198, which is 67 handlers and leaves 133, so the 100 added next arrive
    // after gaps have opened.
    for (int i = 0; i < 200; i += 3) {
        signal.UnListen(subs[i]->Handler());
    }
    for (int i = 200; i < 300; ++i) {
        signal.Listen(subs[i]->Handler());
    }
    signal.Dispatch(1);
    int expectedCount = 0;
    for (int i = 0; i < 300; ++i) {
        const int expected = (i < 200 && i % 3 == 0) ? 0 : 1;
        expectedCount += expected;
        // ASSERT stops at the first wrong handler instead of reporting up to 300 of them.
        ASSERT_EQ(subs[i]->Calls(), expected) << "handler " << i;
    }
    // 133 kept plus 100 added gives 233.
    EXPECT_EQ(signal.Count(), expectedCount);
    // This includes the 67 handlers already removed, for which UnListen does nothing.
    for (const auto& sub : subs) {
        signal.UnListen(sub->Handler());
    }
    EXPECT_EQ(signal.Count(), 0);
    signal.Listen(subs[5]->Handler());
    signal.Dispatch(2);
    // The dispatch of 1 left an earlier tuple, so back() picks the newest call.
    EXPECT_EQ(subs[5]->received.back(), std::tuple(2));
}

}  // namespace
