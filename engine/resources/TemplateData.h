#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Quat.h"
#include "engine/math/Vector.h"
#include "engine/resources/Fwd.h"

namespace Engine::Detail {

struct TemplateComponent {
    std::string type;
    nlohmann::json settings;
};

struct TemplateRect {
    std::optional<Vec2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin,
        offsetMax;
    float z = 0;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

struct TemplateNode {
    static constexpr std::size_t noParent = static_cast<std::size_t>(-1);

    std::string name;
    std::size_t parent = noParent;  // the index of its parent; noParent for the root
    bool active = true;
    std::optional<int> layer;
    TemplateRect rect;
    // The rectangle on a canvas wider than tall, when the template gives one.
    std::optional<TemplateRect> wideRect;
    std::vector<TemplateComponent> components;
    std::vector<std::size_t> children;
};

// A parsed template file: its nodes, the root first.
struct TemplateData {
    std::string path;
    std::vector<TemplateNode> nodes;
};

// A node's path inside its template ("Board/Cells"; "" for the root), made when asked for: kept
// in every node, paths would take room that grows with the square of the depth.
std::string NodePath(const TemplateData& data, std::size_t index);

// Parses and checks a template file; TemplateError on any fault.
TemplateData ParseTemplate(const std::string& path, const std::string& text,
                           const ComponentRegistry& registry);

}  // namespace Engine::Detail
