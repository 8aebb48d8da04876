/*
 * Checks Handler, a small value that ties a method, fixed at compile time through Bind, to an
 * owner. The tests cover identity and hashing, null owners, calls, readable names and the value
 * types taken from the method. The classes at the top exist to be bound and differ in what their
 * names must show: a polymorphic pair, a template and a plain base.
 */
#include "signals/Handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>

namespace {

using Toolkit::Signal::Bind;
using Toolkit::Signal::Handler;

class View {
public:
    // The virtual destructor makes the class polymorphic, so the real type of an owner can be
    // found through a View pointer.
    virtual ~View() = default;
    void OnShow() { ++shown; }
    int shown = 0;
};

class TopView : public View {
public:
    void OnLevelStepMsg(int remain) { steps += remain; }
    void OnOther(int) {}
    void Peek(const std::string& text) const { peeked = text; }
    int steps = 0;
    mutable std::string peeked;
};

namespace Shop {
template <class T>
struct Box {
    void Put(const T&) {}
};
// There is no virtual function here, so a Base pointer to a Derived object carries no trace of
// Derived.
struct Base {
    void Tick() {}
};
struct Derived : Base {};
}  // namespace Shop

TEST(HandlerTest, EqualWhenSameMethodOnSameObject) {
    TopView a;
    TopView b;
    const Handler<int> first = Bind<&TopView::OnLevelStepMsg>(&a);
    const Handler<int> again = Bind<&TopView::OnLevelStepMsg>(&a);
    EXPECT_EQ(first, again);
    // Equal handlers must hash alike, or the set below could keep both copies.
    EXPECT_EQ(first.Hash(), again.Hash());
    EXPECT_EQ(first, Handler<int>::Of<&TopView::OnLevelStepMsg>(&a));
    EXPECT_NE(first, Bind<&TopView::OnLevelStepMsg>(&b)) << "another object of the same class";
    EXPECT_NE(first, Bind<&TopView::OnOther>(&a)) << "another method of the same object";

    // Three handlers go in and two stay, because the first two are equal.
    std::unordered_set<Handler<int>> set{first, again, Bind<&TopView::OnLevelStepMsg>(&b)};
    EXPECT_EQ(set.size(), 2u);
}

// The route by which the owner's address was reached must not count, or a handler bound through
// the base could not be matched with one bound through the derived class.
TEST(HandlerTest, BindingTheSameObjectThroughItsBaseIsTheSameHandler) {
    TopView view;
    View& base = view;
    EXPECT_EQ(Bind<&View::OnShow>(&view), Bind<&View::OnShow>(&base));
}

TEST(HandlerTest, NullOwnerMakesANullHandler) {
    TopView* none = nullptr;
    const Handler<int> null = Bind<&TopView::OnLevelStepMsg>(none);
    EXPECT_FALSE(null);
    EXPECT_EQ(null, Handler<int>{});
    // The temporary object lives until the end of the full expression, so the owner is not null
    // while it is bound. The handler is tested but not called.
    EXPECT_TRUE(Bind<&TopView::OnLevelStepMsg>(std::make_unique<TopView>().get()));
    // Calling a null handler throws the same exception as calling an empty std::function.
    EXPECT_THROW(null(1), std::bad_function_call);
    EXPECT_EQ(null.Name(), "null");
}

TEST(HandlerTest, CallsTheMethodOnItsOwner) {
    TopView view;
    Bind<&TopView::OnLevelStepMsg> (&view)(4);
    Bind<&View::OnShow> (&view)();
    // A const owner can be bound to a const method; Peek can still record its text because that
    // field is mutable.
    const TopView& constView = view;
    Bind<&TopView::Peek> (&constView)("七");
    EXPECT_EQ(view.steps, 4);
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.peeked, "七");
}

TEST(HandlerTest, NameIsOwnerClassDotMethod) {
    TopView view;
    Shop::Box<int> box;
    Shop::Derived derived;
    const std::pair<std::string, std::string> cases[] = {
        {Bind<&TopView::OnLevelStepMsg>(&view).Name(), "TopView.OnLevelStepMsg"},
        // A polymorphic owner is named after what it is, not after the class of the method.
        {Bind<&View::OnShow>(&view).Name(), "TopView.OnShow"},
        {Bind<&Shop::Box<int>::Put>(&box).Name(), "Box<int>.Put"},
        // Without run-time type information the declaring class is all there is.
        {Bind<&Shop::Base::Tick>(&derived).Name(), "Base.Tick"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(name, expected);
    }
}

// References and const are dropped from the parameters, so Peek, which takes a const std::string&,
// gives Handler<std::string>. The size check holds a handler to two pointers. A mismatch stops the
// build instead of failing at run time.
TEST(HandlerTest, ValueTypesComeFromTheMethodParameters) {
    TopView view;
    static_assert(std::is_same_v<decltype(Bind<&TopView::OnLevelStepMsg>(&view)), Handler<int>>);
    static_assert(std::is_same_v<decltype(Bind<&TopView::Peek>(&view)), Handler<std::string>>);
    static_assert(std::is_same_v<decltype(Bind<&View::OnShow>(&view)), Handler<>>);
    static_assert(sizeof(Handler<int>) == 2 * sizeof(void*));
}

}  // namespace
