/*
 * Tests how ViewLoader turns view classes into objects on the layers, and how ViewLayer switches
 * its two block nodes. Load makes an object from the template named after the class, puts it under
 * the layer node of its type and records it; Exist, GetLoadedViews and Remove then work on that
 * record. The fixture holds its own loader and layers, so no ViewMgr takes part. Failed loads are
 * judged by a null result or an exception, by the log, and by what is left in the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "views/ViewLayer.h"
#include "views/ViewLoader.h"
#include "views/ViewSceneFixture.h"
#include "views/ViewUtil.h"

namespace {

using namespace ViewTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Toolkit::UI::ViewClass;
using Toolkit::UI::ViewLayer;
using Toolkit::UI::ViewLoader;
using Toolkit::UI::ViewType;

// A loader with its own layers, under a bare parent with the two blocks.
class ViewLoaderTest : public ViewSceneFixture {
protected:
    ViewLoaderTest() {
        parent = &scene.CreateNode("Views");
        // A value other than the default 0 lets a test see which nodes take over the parent's
        // layer and which keep their own.
        parent->SetLayer(5);
        windowBlock = &parent->CreateChild("WindowBlock");
        popupBlock = &parent->CreateChild("PopupBlock");
        layer.Create(parent->Layer(), *parent, windowBlock, popupBlock);
    }
    template <class T>
    IView<>* Load() {
        return loader.Load(ViewClass::Of<T>(), layer);
    }
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            names.push_back(parent->Child(i).Name());
        }
        return names;
    }

    Engine::Node* parent = nullptr;
    Engine::Node* windowBlock = nullptr;
    Engine::Node* popupBlock = nullptr;
    ViewLayer layer;
    ViewLoader loader;
};

TEST_F(ViewLoaderTest, LayersGoUnderTheParentWithTheBlocksBetweenWindowsAndPopups) {
    // The blocks were created first, yet end up sixth and fifth from the right order of creation:
    // Create arranges the children so that both blocks cover the four panel and window layers but
    // stay behind popups.
    EXPECT_THAT(ChildNames(), ElementsAre("Panel", "Window", "PriorityPanel", "PriorityWindow",
                                          "WindowBlock", "PopupBlock", "Popup"));
    EXPECT_FALSE(windowBlock->ActiveSelf());
    EXPECT_FALSE(popupBlock->ActiveSelf());
    EXPECT_EQ(&layer[ViewType::PriorityWindow], &parent->Child(3));
    EXPECT_EQ(layer[ViewType::Popup].Layer(), 5);
    EXPECT_EQ(layer[ViewType::Popup].Transform().AnchorMax(), (Engine::Vec2{1, 1}));
    // A type without a layer must throw rather than return some other node.
    EXPECT_THROW(layer[static_cast<ViewType>(5)], std::out_of_range);
}

TEST_F(ViewLoaderTest, LoadsOnceOntoTheLayerOfItsKind) {
    IView<>* view = Load<WindowA>();
    ASSERT_NE(view, nullptr);
    Engine::Node& node = view->ViewComponent().GetNode();
    EXPECT_EQ(node.Name(), "WindowA");
    EXPECT_EQ(node.Parent(), &layer[ViewType::Window]);
    EXPECT_EQ(node.Layer(), 0);  // the template's, kept
    // A second load returns the recorded object, and the layer still has one child.
    EXPECT_EQ(Load<WindowA>(), view);
    EXPECT_EQ(layer[ViewType::Window].ChildCount(), 1u);
    EXPECT_THAT(loader.GetLoadedViews(ViewType::Window), ElementsAre(view));
    EXPECT_TRUE(loader.Exist(ViewClass::Of<WindowA>()));
}

TEST_F(ViewLoaderTest, AMissingTemplateIsOneLineEachTimeAndRecordsNothing) {
    EXPECT_EQ(Load<MissingView>(), nullptr);
    // The failure is not remembered: the second load tries again and logs again.
    EXPECT_EQ(Load<MissingView>(), nullptr);
    EXPECT_THAT(log.Texts(Engine::LogLevel::Error),
                ElementsAre("不存在界面：MissingView", "不存在界面：MissingView"));
    EXPECT_FALSE(loader.Exist(ViewClass::Of<MissingView>()));
    EXPECT_THAT(loader.GetLoadedViews(ViewType::Panel), IsEmpty());
}

TEST_F(ViewLoaderTest, ATemplateThatCannotServeIsOneLineAndNothingStays) {
    Add("BrokenView", "{not json");
    // The template is found by class name, so this local class has to be called BrokenView like
    // the template added above.
    class BrokenView final : public View<> {};
    EXPECT_EQ(loader.Load(ViewClass::Of<BrokenView>(), layer), nullptr);
    EXPECT_EQ(Load<MisnamedView>(), nullptr);  // its template carries another class
    const auto errors = log.Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("UI/BrokenView"));
    EXPECT_EQ(errors[1], "界面模板 UI/MisnamedView 没有 MisnamedView 组件");
    // Destroyed objects leave the scene when a frame runs, so the roots are counted after one. A
    // half-made object left behind would be a second root.
    Frames(1);
    EXPECT_EQ(scene.RootCount(), 1u);  // only the parent
}

TEST_F(ViewLoaderTest, AViewKindOutsideTheEnumerationIsOutOfRange) {
    // The exception passes through Load, which must neither record the view nor leave its object
    // in the scene.
    EXPECT_THROW(Load<BadKindView>(), std::out_of_range);
    EXPECT_FALSE(loader.Exist(ViewClass::Of<BadKindView>()));
    Frames(1);
    EXPECT_EQ(scene.RootCount(), 1u);
}

TEST_F(ViewLoaderTest, AfterRemoveTheNextLoadMakesANewObject) {
    auto* first = dynamic_cast<FadePanel*>(Load<FadePanel>());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(loader.Remove(*first));
    // The record is already gone, so the second call returns false.
    EXPECT_FALSE(loader.Remove(*first));
    EXPECT_FALSE(loader.Exist(ViewClass::Of<FadePanel>()));
    EXPECT_THAT(loader.GetLoadedViews(ViewType::Panel), IsEmpty());
    auto* second = dynamic_cast<FadePanel*>(Load<FadePanel>());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // A count of one shows that this object was newly made and not the old one woken again.
    EXPECT_EQ(second->awakeCount, 1);
}

TEST_F(ViewLoaderTest, AViewDestroyedBehindItsBackReadsAsNotLoaded) {
    IView<>* view = Load<FadePanel>();
    view->ViewComponent().GetNode().Destroy();
    // The object is gone only after this frame. Nobody called Remove, so the loader itself has to
    // notice that its record points to a dead view.
    Frames(1);
    EXPECT_FALSE(loader.Exist(ViewClass::Of<FadePanel>()));
    EXPECT_THAT(loader.GetLoadedViews(ViewType::Panel), IsEmpty());
    EXPECT_NE(Load<FadePanel>(), nullptr);
}

TEST_F(ViewLoaderTest, ExistOpenedWindowCountsOpeningButNotClosingWindows) {
    // An open panel must not count as a window.
    Load<FadePanel>()->Open();
    EXPECT_FALSE(loader.ExistOpenedWindow());
    IView<>* window = Load<WindowA>();
    window->Open();
    EXPECT_TRUE(loader.ExistOpenedWindow());
    // Lets the opening finish, so that Close starts a fade from a fully open window. During that
    // fade the window already counts as not open.
    Seconds(0.3f);
    window->Close(false);
    EXPECT_FALSE(loader.ExistOpenedWindow());
}

TEST_F(ViewLoaderTest, ABlockIsActiveWhileAnyViewHoldsARequest) {
    IView<>& a = *Load<WindowA>();
    IView<>& b = *Load<WindowB>();
    // Requests are kept per view, not counted: the second one only logs a warning, and a single
    // release below switches the block off.
    layer.RequestWindowBlock(true, a);
    layer.RequestWindowBlock(true, a);
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning),
                ElementsAre("WindowA 多次请求block，应该只会有一次，请检查重复请求原因"));
    EXPECT_TRUE(windowBlock->ActiveSelf());
    layer.RequestWindowBlock(false, a);
    EXPECT_FALSE(windowBlock->ActiveSelf());

    layer.RequestPopupBlock(true, a);
    layer.RequestPopupBlock(true, b);
    // Releasing twice for a must not use up the request of b. With a plain counter, 2 - 2 would be
    // 0 and the block would vanish while b still needs it.
    layer.RequestPopupBlock(false, a);
    layer.RequestPopupBlock(false, a);  // holds none: ignored
    EXPECT_TRUE(popupBlock->ActiveSelf());
    layer.RequestPopupBlock(false, b);
    EXPECT_FALSE(popupBlock->ActiveSelf());
    // The one line is the warning from above; a release without a request logs nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ViewUtilTest, SortsTheKinds) {
    using Toolkit::UI::ViewUtil;
    struct Case {
        ViewType type;
        bool panel, window, pop;
    };
    // The priority kinds count as panel and window like the plain ones, and a value outside the
    // enumeration belongs to no group.
    for (const Case c :
         {Case{ViewType::Panel, true, false, false}, Case{ViewType::Window, false, true, false},
          Case{ViewType::PriorityPanel, true, false, false},
          Case{ViewType::PriorityWindow, false, true, false},
          Case{ViewType::Popup, false, false, true},
          Case{static_cast<ViewType>(9), false, false, false}}) {
        EXPECT_EQ(ViewUtil::IsPanel(c.type), c.panel);
        EXPECT_EQ(ViewUtil::IsWindow(c.type), c.window);
        EXPECT_EQ(ViewUtil::IsPop(c.type), c.pop);
    }
}

}  // namespace
