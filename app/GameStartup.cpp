#include "app/GameStartup.h"

#include "app/AutoplayRun.h"
#include "app/DemoScene.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/HelpView.h"
#include "launch/GameLaunch.h"
#include "play/TopView.h"
#include "views/ViewMgr.h"

namespace {

// Presses a button as a pointer at its centre would: only when it is shown and the front-most
// thing there is the button (no window, popup or input block over it).
void PressIfReachable(Engine::Scene& scene, Engine::Button* button) {
    if (!button || !button->IsActiveAndEnabled() || !button->Interactable()) {
        return;
    }
    const Engine::Node& node = button->GetNode();
    const auto corners = node.Transform().WorldCorners();
    const Engine::Vec2 centre = scene.GetCamera().WorldToScreen((corners[0] + corners[2]) * 0.5f);
    const Engine::Graphic* hit = Engine::Canvas::Of(scene).Raycast(centre);
    if (hit && (&hit->GetNode() == &node || hit->GetNode().IsDescendantOf(node))) {
        button->Click();
    }
}

template <class T>
T* FindIn(const Engine::Ref<Engine::Node>& root) {
    Engine::Node* node = root.Get();
    return node ? node->GetComponentInChildren<T>() : nullptr;
}

}  // namespace

void StartGame(StartupContext& context) {
    StartGameWithKeys(context);
}

GameLaunch StartGameWithKeys(StartupContext& context) {
    const GameLaunch launch =
        LaunchGame(context.scene, context.resources, context.prefs, context.music);
    const Engine::Ref<Engine::Node> root(launch.root);
    Engine::Scene* scene = &context.scene;
    auto topBarButton = [root, scene](Engine::Button* TopView::*button) {
        return [root, scene, button] {
            if (TopView* top = FindIn<TopView>(root)) {
                PressIfReachable(*scene, top->*button);
            }
        };
    };
    context.keys.Bind(Sdl::KeyAction::Replay, topBarButton(&TopView::replay));
    context.keys.Bind(Sdl::KeyAction::Help, topBarButton(&TopView::help));
    context.keys.Bind(Sdl::KeyAction::Music, topBarButton(&TopView::audio));
    context.keys.Bind(Sdl::KeyAction::Back, [root, scene] {
        if (!Toolkit::UI::ViewMgr::IsOpen<HelpView>()) {
            return;
        }
        if (HelpView* help = FindIn<HelpView>(root)) {
            PressIfReachable(*scene, help->close);
        }
    });
    return launch;
}

SceneSetup GameSceneSetup(bool demo, bool autoplay) {
    if (demo) {
        return BuildDemoScene;
    }
    if (autoplay) {
        return StartAutoplay;
    }
    return StartGame;
}
