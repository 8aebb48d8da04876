/*
 * Checks a signal whose handlers are subscribed under string keys, by recording in a shared
 * journal which listeners ran and in what order. A typed fixture repeats the basic rules for
 * payloads of zero to four values, and plain tests then cover key comparison and handlers that
 * change, throw from or re-enter the signal during a dispatch. A dispatch runs the key's ordinary
 * listeners, then its once-listeners, and drops the once key when it completes. Count adds the
 * keys of both kinds, so one key used both ways counts twice, and many expectations rest on that
 * sum.
 */
#include "signals/KeySignal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/log/LogCapture.h"
#include "tests/signals/Listener.h"

namespace {

using Engine::LogCapture;
using SignalTesting::DuplicateLine;
using SignalTesting::Journal;
using SignalTesting::Listener;
using Toolkit::Signal::KeySignal;

// Wraps a payload's type list in one type, since a typed test takes a single type parameter; the
// signal, its listeners and the sample values are all derived from the same list and so agree.
template <class... T>
struct KeyArity {
    using SignalType = KeySignal<T...>;
    using ListenerType = Listener<T...>;
    static std::tuple<T...> Values() { return SignalTesting::Samples<T...>(); }
};

template <class A>
class KeySignalTest : public ::testing::Test {
protected:
    // Unpacks the sample tuple into separate arguments; for the empty payload this becomes a plain
    // Dispatch(key).
    void Dispatch(std::string_view key) {
        std::apply([&](const auto&... values) { signal.Dispatch(key, values...); }, A::Values());
    }
    // Hands over the calls recorded so far and leaves the journal empty, so the next expectation
    // sees just the later calls.
    Journal TakeJournal() { return std::exchange(journal, {}); }

    typename A::SignalType signal;
    // Declared before h and g because members are initialised in declaration order and both
    // listeners are built on it.
    Journal journal;
    typename A::ListenerType h{"h", journal};
    typename A::ListenerType g{"g", journal};
    LogCapture log;
};

using KeyArities = ::testing::Types<KeyArity<>, KeyArity<int>, KeyArity<int, std::string>,
                                    KeyArity<int, std::string, double>,
                                    KeyArity<int, std::string, double, std::vector<int>>>;
TYPED_TEST_SUITE(KeySignalTest, KeyArities);

TYPED_TEST(KeySignalTest, DispatchReachesOnlyTheKeysHandlers) {
    this->signal.Listen("a", this->h.Handler());
    this->signal.Listen("b", this->g.Handler());
    this->Dispatch("a");
    EXPECT_EQ(this->TakeJournal(), Journal{"h"});
    EXPECT_EQ(this->h.received, std::vector{TypeParam::Values()});

    // Dispatching a key nobody subscribed to is silent and does not create the key: the count
    // stays 2.
    this->Dispatch("nobody");
    EXPECT_TRUE(this->journal.empty());
    EXPECT_EQ(this->signal.Count(), 2);
}

// The once key is removed along with its handlers, unlike an ordinary key, which stays when
// emptied.
TYPED_TEST(KeySignalTest, OnceListenersGoWithTheirKey) {
    this->signal.OnceListen("a", this->h.Handler());
    EXPECT_EQ(this->signal.Count(), 1);
    this->Dispatch("a");
    EXPECT_EQ(this->signal.Count(), 0);
    this->Dispatch("a");
    EXPECT_EQ(this->h.Calls(), 1);
}

TYPED_TEST(KeySignalTest, CountCountsKeysAndKeysOutliveTheirHandlers) {
    typename TypeParam::ListenerType third{"third", this->journal};
    this->signal.Listen("a", this->h.Handler());
    this->signal.Listen("a", this->g.Handler());
    this->signal.Listen("a", third.Handler());
    EXPECT_EQ(this->signal.Count(), 1);

    this->signal.UnListen("a", this->h.Handler());
    this->signal.UnListen("a", this->g.Handler());
    this->signal.UnListen("a", third.Handler());
    // Removing from a key that was never subscribed neither throws nor adds that key, so the count
    // below is still 1.
    this->signal.UnListen("unknown", this->h.Handler());
    EXPECT_EQ(this->signal.Count(), 1);
    this->Dispatch("a");
    EXPECT_TRUE(this->journal.empty());
}

TYPED_TEST(KeySignalTest, DuplicatesArePerKeyAndPerMap) {
    this->signal.Listen("a", this->h.Handler());
    this->signal.Listen("b", this->h.Handler());
    // The same handler under another key, or under the same key as a once-listener, is no
    // duplicate, hence the empty log.
    this->signal.OnceListen("a", this->h.Handler());
    EXPECT_TRUE(this->log.Lines().empty());
    this->signal.Listen("a", this->h.Handler());
    EXPECT_EQ(this->log.Texts(Engine::LogLevel::Info),
              std::vector{DuplicateLine(this->h.Handler())});
    // Ordinary "a" and "b" plus once "a" make 3; the refused repeat adds nothing, and "a" then
    // calls h twice, not three times.
    EXPECT_EQ(this->signal.Count(), 3);

    this->Dispatch("a");
    EXPECT_EQ(this->TakeJournal(), (Journal{"h", "h"}));
    this->Dispatch("b");
    EXPECT_EQ(this->TakeJournal(), Journal{"h"});
}

TYPED_TEST(KeySignalTest, OrdinaryListenersOfAKeyRunBeforeItsOnceListeners) {
    // Subscribed in the reverse of the expected order, so the result cannot come from subscription
    // order.
    this->signal.OnceListen("a", this->g.Handler());
    this->signal.Listen("a", this->h.Handler());
    this->Dispatch("a");
    EXPECT_EQ(this->journal, (Journal{"h", "g"}));
}

TYPED_TEST(KeySignalTest, NullHandlerIsRefusedButItsKeyStays) {
    EXPECT_THROW(this->signal.Listen("a", {}), std::invalid_argument);
    // The key is entered before the handler is rejected: "a" as an ordinary key and "b" as a once
    // key give 2.
    EXPECT_THROW(this->signal.OnceListen("b", {}), std::invalid_argument);
    EXPECT_EQ(this->signal.Count(), 2);
}

TYPED_TEST(KeySignalTest, ClearForgetsEverything) {
    this->signal.Listen("a", this->h.Handler());
    this->signal.OnceListen("b", this->g.Handler());
    this->signal.Clear();
    EXPECT_EQ(this->signal.Count(), 0);
    this->Dispatch("a");
    this->Dispatch("b");
    EXPECT_TRUE(this->journal.empty());
}

TEST(KeySignalKeyTest, KeysCompareExactly) {
    const std::pair<std::string, std::string> cases[] = {
        {"Level", "level"},
        {"a", "a "},
        {"\xC3\xA9", "e\xCC\x81"},  // é precomposed and decomposed
        {"", " "},
        {std::string("a\0b", 3), "a"},
    };
    for (const auto& [subscribed, dispatched] : cases) {
        SCOPED_TRACE(dispatched);
        Journal journal;
        Listener<int> h{"h", journal};
        KeySignal<int> signal;
        signal.Listen(subscribed, h.Handler());
        signal.Dispatch(dispatched, 1);
        EXPECT_TRUE(journal.empty());
        // Shows that the silence above came from the key and not from a failed subscription.
        signal.Dispatch(subscribed, 1);
        EXPECT_EQ(journal, Journal{"h"});
    }
}

// A handler changes the keyed signal from inside a dispatch of key "a", whose ordinary
// listeners are "first" and "after" and whose once-listener is "once".
TEST(KeySignalChangeTest, ChangesDuringDispatchEndItOnlyWhenTheWalkedSetChanges) {
    using Sig = KeySignal<int>;
    using Sub = Listener<int>;
    struct Case {
        const char* what;
        bool byOnceListener;
        // A plain function pointer, so the lambdas in the table capture nothing and get the signal
        // and listeners as arguments.
        void (*act)(Sig& signal, Sub& self, Sub& stranger);
        bool breaks;
        Journal calls;
        int countAfter;
    };
    // Each case starts from 3 keys: ordinary "a" and "b", and once "a". A completed dispatch drops
    // once "a", leaving 2 plus whatever was added; a broken one keeps it unless the handler
    // cleared the signal.
    const Case cases[] = {
        {"unsubscribes itself",
         false,
         [](Sig& s, Sub& self, Sub&) { s.UnListen("a", self.Handler()); },
         true,
         {"first"},
         3},
        {"clears the signal", false, [](Sig& s, Sub&, Sub&) { s.Clear(); }, true, {"first"}, 0},
        {"clears the signal",
         true,
         [](Sig& s, Sub&, Sub&) { s.Clear(); },
         true,
         {"first", "after", "once"},
         0},
        {"once-subscribes under the key",
         false,
         [](Sig& s, Sub&, Sub& stranger) { s.OnceListen("a", stranger.Handler()); },
         false,
         {"first", "after", "once", "stranger"},
         2},
        {"subscribes under many new keys",
         false,
         [](Sig& s, Sub&, Sub& stranger) {
             // Grows both maps while the listeners of "a" are being walked, which must not disturb
             // the walk: 3 + 100 + 100 - 1 = 202.
             for (int i = 0; i < 100; ++i) {
                 s.Listen("new" + std::to_string(i), stranger.Handler());
                 s.OnceListen("once" + std::to_string(i), stranger.Handler());
             }
         },
         false,
         {"first", "after", "once"},
         202},
        {"subscribes under many new keys",
         true,
         [](Sig& s, Sub&, Sub& stranger) {
             // Grows the once map while one of its own lists is being walked: 3 + 100 - 1 = 102.
             for (int i = 0; i < 100; ++i) {
                 s.OnceListen("once" + std::to_string(i), stranger.Handler());
             }
         },
         false,
         {"first", "after", "once"},
         102},
        {"unsubscribes under another key",
         true,
         [](Sig& s, Sub&, Sub& stranger) { s.UnListen("b", stranger.Handler()); },
         false,
         {"first", "after", "once"},
         2},
    };
    for (const Case& c : cases) {
        // The prefix tells apart cases that share a description, such as the two that clear the
        // signal.
        SCOPED_TRACE(std::string(c.byOnceListener ? "once-listener " : "listener ") + c.what);
        Sig signal;
        Journal journal;
        Sub first{"first", journal}, after{"after", journal}, once{"once", journal};
        Sub stranger{"stranger", journal};
        signal.Listen("a", first.Handler());
        signal.Listen("a", after.Handler());
        signal.OnceListen("a", once.Handler());
        signal.Listen("b", stranger.Handler());
        Sub& actor = c.byOnceListener ? once : first;
        actor.during = [&] { c.act(signal, actor, stranger); };

        if (c.breaks) {
            EXPECT_THROW(signal.Dispatch("a", 1), std::logic_error);
        } else {
            EXPECT_NO_THROW(signal.Dispatch("a", 1));
        }
        EXPECT_EQ(journal, c.calls);
        EXPECT_EQ(signal.Count(), c.countAfter);
    }
}

TEST(KeySignalChangeTest, HandlerErrorKeepsTheKeysOnceListeners) {
    Journal journal;
    Listener<int> thrower{"thrower", journal};
    Listener<int> once{"once", journal};
    thrower.during = [] { throw std::runtime_error("boom"); };
    KeySignal<int> signal;
    signal.Listen("a", thrower.Handler());
    signal.OnceListen("a", once.Handler());
    EXPECT_THROW(signal.Dispatch("a", 1), std::runtime_error);
    // The throw ends the dispatch before the once-listeners run, so once "a" survives beside
    // ordinary "a".
    EXPECT_EQ(signal.Count(), 2);

    signal.UnListen("a", thrower.Handler());
    signal.Dispatch("a", 2);
    EXPECT_EQ(journal, (Journal{"thrower", "once"}));
    // What remains is the ordinary key "a", now without handlers.
    EXPECT_EQ(signal.Count(), 1);
}

TEST(KeySignalChangeTest, OrdinaryListenerMayDispatchTheSameKeyAgain) {
    Journal journal;
    Listener<int> nester{"nester", journal};
    Listener<int> once{"once", journal};
    KeySignal<int> signal;
    signal.Listen("a", nester.Handler());
    signal.OnceListen("a", once.Handler());
    bool nested = false;
    nester.during = [&] {
        // The flag is set before the inner dispatch; otherwise the nested call would recurse
        // without end.
        if (!std::exchange(nested, true)) {
            signal.Dispatch("a", 2);
        }
    };
    signal.Dispatch("a", 1);
    EXPECT_EQ(journal, (Journal{"nester", "nester", "once"}));
    // The inner dispatch, carrying 2, uses up the once-listener, so the outer one finds none left
    // to call with 1.
    EXPECT_EQ(once.received, std::vector{std::tuple(2)});
    EXPECT_EQ(signal.Count(), 1);
}

}  // namespace
