/*
 * Sets up a scene with one stretched root node, places match cells under it from a prefab, and
 * plays them through the scene's event system. World points pass through Screen before they become
 * mouse events. The fixture advances time only through Frame, so a test steps frames itself after
 * acting on a cell.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/resources/FileSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "play/CellComponents.h"
#include "play/MatchCell.h"

namespace PlayTest {

// A scene over the game's own assets, a canvas shown 1:1 (screen (x, y) is world
// (x, 1920 - y)), and helpers to play with the mouse.
class CellFixture : public ::testing::Test {
protected:
    CellFixture()
        : resources(std::make_shared<Engine::DirectoryFileSource>(
                        std::string(MATCHSTICKS_SOURCE_DIR) + "/assets"),
                    Registry()) {
        root = &scene.CreateNode("root");
        root->Transform().Stretch();
    }

    // Built on the first call and then shared by every test in the process, so a type registered
    // through the returned reference stays for later tests.
    static Engine::ComponentRegistry& Registry() {
        static Engine::ComponentRegistry registry = [] {
            Engine::ComponentRegistry made;
            Engine::ComponentRegistry::RegisterEngineTypes(made);
            RegisterCellComponents(made);
            return made;
        }();
        return registry;
    }

    // The prefab's instantiated node must yield a MatchCell, since the result is dereferenced
    // directly.
    MatchCell& MakeCell(Engine::Vec3 at = {540, 960, 0}) {
        Engine::Node* node = resources.Instantiate("UI/MatchCell", scene, root);
        node->Transform().SetPosition(at);
        return *node->GetComponent<MatchCell>();
    }

    static Engine::Vec2 Screen(const Engine::Vec3& world) { return {world.x, 1920 - world.y}; }

    void Frame() { scene.Step(1.0f / 60); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // Presses at `from`, drags in a few moves to `to` (world points) and releases there.
    void Drag(const Engine::Vec3& from, const Engine::Vec3& to,
              Engine::PointerButton button = Engine::PointerButton::Left) {
        auto& events = Engine::EventSystem::Of(scene);
        events.MouseDown(Screen(from), button);
        Frame();
        // Dividing by 4.0f keeps the fraction: x from 100 to 300 moves through 150, 200, 250 and
        // 300, so the pointer is already at `to` before the release.
        for (int i = 1; i <= 4; ++i) {
            events.MouseMove(Screen(Engine::Vec3::Lerp(from, to, i / 4.0f)));
            Frame();
        }
        events.MouseUp(Screen(to), button);
        Frame();
    }

    Engine::Scene scene;
    Engine::Resources resources;
    Engine::Node* root = nullptr;
};

}  // namespace PlayTest
