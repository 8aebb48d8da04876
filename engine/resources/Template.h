#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Fwd.h"
#include "engine/resources/Fwd.h"

namespace Engine {

namespace Detail {
struct TemplateData;
}

// A stored node tree, read from a JSON file under the assets:
//   { "name": "GameView", "active": true, "layer": 5,
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//               "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "offsetMin": [0, 0],
//               "offsetMax": [0, 0], "z": 0, "rotation": 0, "scale": 1 },
//     "components": [ { "type": "Image", "color": [1, 1, 1, 1], "picture": "pictures/a.png" },
//                     { "type": "GameView", "cells": "Board/Cells", "matchCell": "UI/MatchCell" }
//                     ],
//     "children": [ { "name": "Board", ... } ] }
// Every key may be left out (defaults: active, layer 0 or the parent's, the RectTransform's
// defaults, no components, no children).
class Template {
public:
    // The most nodes one template file may describe; the game's largest has a few hundred.
    static constexpr std::size_t MaxNodes = 10'000;

    Template(std::shared_ptr<const Detail::TemplateData> data, std::size_t root,
             Resources& resources);

    // The resource path it was loaded from ("UI/GameView").
    const std::string& Path() const;
    const std::string& RootName() const;

    // Builds the tree as the last child of `parent` (a root of `scene` when nullptr), keeping
    // the template's local placement, and returns its root. Its components wake once the whole
    // tree is built and every setting read. A TemplateError leaves nothing behind that wakes:
    // what was built is hidden and destroyed at the end of the frame.
    Node& Instantiate(Scene& scene, Node* parent = nullptr) const;

    // The part of this template below the node at `path` ("" is the whole), as a template of
    // its own; nullptr when there is no such node.
    std::shared_ptr<const Template> Part(std::string_view path) const;

private:
    std::shared_ptr<const Detail::TemplateData> data;
    std::size_t root;
    Resources* resources;
};

}  // namespace Engine
