#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

namespace EngineTest {

// A 1000 x 1000 canvas shown 1:1, so screen (x, y) is world (x, 1000 - y).
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        scene.SetCanvasSize({1000, 1000});
        scene.SetScreenSize({1000, 1000});
        root = &scene.CreateNode("root");
        root->Transform().Stretch();
    }

    // A node under `parent` with its rectangle centred at world (x, y).
    Engine::Node& Box(const std::string& name, Engine::Node& parent, float x, float y, float w,
                      float h) {
        Engine::Node& node = parent.CreateChild(name);
        node.Transform().SetSizeDelta({w, h});
        node.Transform().SetPosition({x, y, 0});
        return node;
    }
    Engine::Image& ImageBox(const std::string& name, Engine::Node& parent, float x, float y,
                            float w = 100, float h = 100) {
        return Box(name, parent, x, y, w, h).AddComponent<Engine::Image>();
    }
    static Engine::Vec2 Screen(float worldX, float worldY) { return {worldX, 1000 - worldY}; }

    Engine::Scene scene;
    Engine::Node* root = nullptr;
};

}  // namespace EngineTest
