/*
 * Checks Navigation as a stack of views paired with data: Add puts an entry on top, Current and
 * GetLatest read the top one, and Remove takes it off. The views are components in a bare scene
 * and are never opened.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "views/Navigation.h"
#include "views/ViewData.h"
#include "views/ViewSceneFixture.h"

namespace {

using Toolkit::UI::Navigation;
using Toolkit::UI::NavigationEntry;
using Toolkit::UI::ViewData;

class NavigationTest : public ::testing::Test {
protected:
    using IViewHandle = Toolkit::UI::IView<>*;
    // Must stay above a and b, whose initialisers create nodes in it; members are initialised in
    // declaration order.
    Engine::Scene scene;
    IViewHandle a = &scene.CreateNode("a").AddComponent<ViewTesting::WindowA>();
    IViewHandle b = &scene.CreateNode("b").AddComponent<ViewTesting::WindowB>();
};

TEST_F(NavigationTest, ANewHistoryIsEmpty) {
    Navigation history;
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.Current(), nullptr);
    // Filled beforehand, so the checks below show that a failed GetLatest clears the entry instead
    // of leaving the old view and data.
    NavigationEntry entry(a, ViewData::Empty);
    EXPECT_FALSE(history.GetLatest(entry));
    EXPECT_FALSE(entry.view);
    EXPECT_EQ(entry.data, nullptr);
    history.Remove(a);
    EXPECT_EQ(history.Count(), 0);
}

TEST_F(NavigationTest, TheLatestEntryIsCurrentAndRemoveDropsIt) {
    Navigation history;
    history.Add({a, ViewData::Empty});
    history.Add({b, ViewData::Empty});
    EXPECT_EQ(history.Current(), b);
    EXPECT_EQ(history.Count(), 2);
    history.Remove(a);  // the argument is not examined
    EXPECT_EQ(history.Current(), a);
    history.Remove(nullptr);
    EXPECT_EQ(history.Count(), 0);
}

TEST_F(NavigationTest, GetLatestCopiesTheEntryWithItsData) {
    Navigation history;
    auto note = std::make_shared<ViewTesting::NoteData>("kept");
    history.Add({a, ViewData::Empty});
    history.Add({a, note});
    // The second pass gives the same result, because GetLatest reads without removing.
    for (int i = 0; i < 2; ++i) {
        NavigationEntry entry;
        ASSERT_TRUE(history.GetLatest(entry));
        EXPECT_EQ(entry.view.Get(), a);
        EXPECT_EQ(entry.data, note);
    }
    EXPECT_EQ(history.Count(), 2);
    history.Remove(a);
    EXPECT_EQ(history.Current(), a);  // the same view twice counts twice
    NavigationEntry entry;
    ASSERT_TRUE(history.GetLatest(entry));
    // Both entries name the same view, so only the data shows that the older one is left.
    EXPECT_EQ(entry.data, ViewData::Empty);
}

}  // namespace
