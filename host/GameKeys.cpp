#include "host/GameKeys.h"

#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/HelpView.h"
#include "host/KeyActions.h"
#include "play/KeyboardPlay.h"
#include "play/LevelListView.h"
#include "play/TopView.h"
#include "views/ViewMgr.h"

namespace Host {

namespace {

// Presses a button as a pointer at its centre would: only when it is shown and the front-most
// thing there is the button (no window, popup or input block over it).
void PressIfReachable(Engine::Scene& scene, Engine::Button* button) {
    if (!button || !button->IsActiveAndEnabled() || !button->Interactable()) {
        return;
    }
    const Engine::Node& node = button->GetNode();
    const auto corners = node.Transform().WorldCorners();
    // Corners 0 and 2 lie opposite each other, so their average is the centre of the rectangle.
    const Engine::Vec2 centre = scene.GetCamera().WorldToScreen((corners[0] + corners[2]) * 0.5f);
    const Engine::Graphic* hit = Engine::Canvas::Of(scene).Raycast(centre);
    // The graphic hit may be a child of the button, such as its label, and that still counts as
    // the button.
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

GameLaunch LaunchGameWithKeys(Engine::Scene& scene, KeyActions& keys, Engine::Resources& resources,
                              Engine::PreferenceStore& preferences, Engine::MusicOutput& music) {
    const GameLaunch launch = LaunchGame(scene, resources, preferences, music);
    const Engine::Ref<Engine::Node> root(launch.root);
    Engine::Scene* at = &scene;
    auto topBarButton = [root, at](Engine::Button* TopView::*button) {
        return [root, at, button] {
            if (TopView* top = FindIn<TopView>(root)) {
                PressIfReachable(*at, top->*button);
            }
        };
    };
    keys.Bind(KeyAction::Replay, topBarButton(&TopView::replay));
    keys.Bind(KeyAction::Help, topBarButton(&TopView::help));
    keys.Bind(KeyAction::Music, topBarButton(&TopView::audio));
    keys.Bind(KeyAction::Hint, topBarButton(&TopView::hint));
    keys.Bind(KeyAction::Levels, topBarButton(&TopView::levels));
    keys.Bind(KeyAction::Back, [root, at] {
        if (KeyboardPlay* board = FindIn<KeyboardPlay>(root); board && board->Cancel()) {
            return;  // a carried match goes back first
        }
        if (Toolkit::UI::ViewMgr::IsOpen<LevelListView>()) {
            // Whatever lies over it: the browser's back gesture comes this way too.
            if (LevelListView* list = FindIn<LevelListView>(root)) {
                list->Dismiss();
            }
            return;
        }
        if (!Toolkit::UI::ViewMgr::IsOpen<HelpView>()) {
            return;
        }
        if (HelpView* help = FindIn<HelpView>(root)) {
            PressIfReachable(*at, help->close);
        }
    });
    // The board, the picker and the dialogs by keyboard, through the play screen's own drop.
    auto board = [root](auto action) {
        return [root, action] {
            if (KeyboardPlay* play = FindIn<KeyboardPlay>(root)) {
                action(*play);
            }
        };
    };
    const std::pair<KeyAction, KeyDirection> arrows[] = {
        {KeyAction::Left, KeyDirection::Left},
        {KeyAction::Right, KeyDirection::Right},
        {KeyAction::Up, KeyDirection::Up},
        {KeyAction::Down, KeyDirection::Down},
    };
    for (const auto& arrow : arrows) {
        const KeyDirection direction = arrow.second;  // clang 14 cannot capture a binding
        keys.Bind(arrow.first, board([direction](KeyboardPlay& play) { play.Arrow(direction); }));
    }
    keys.Bind(KeyAction::Confirm, board([](KeyboardPlay& play) { play.Confirm(); }));
    keys.Bind(KeyAction::Delete, board([](KeyboardPlay& play) { play.Delete(); }));
    return launch;
}

}  // namespace Host
