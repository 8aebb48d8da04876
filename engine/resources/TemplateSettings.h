#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"
#include "engine/resources/Fwd.h"

namespace Engine {

// A text asset named by a setting (the level file, the help text).
struct TextAsset {
    std::string path;
    std::string text;
};

// The settings of one component in a template, as its reader sees them. Absent keys (and JSON
// null) give the fallback; a value of the wrong kind is a TemplateError naming the template,
// the node, the component and the key.
//
// References: a node is named by its path inside the template ("Board/Cells", "." for the
// template's root); another template by its resource path ("UI/Match"); assets by asset path.
class TemplateSettings {
public:
    TemplateSettings(const nlohmann::json& settings, Resources& resources, Node& instanceRoot,
                     std::string_view rootPath, std::string_view templatePath, const Node& owner,
                     std::string_view componentType);

    bool Has(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    int Int(std::string_view key, int fallback = 0) const;
    float Float(std::string_view key, float fallback = 0) const;
    std::string String(std::string_view key, std::string fallback = {}) const;
    std::vector<std::string> Strings(std::string_view key) const;
    Vec2 Vector2(std::string_view key, Vec2 fallback = {}) const;
    Vec3 Vector3(std::string_view key, Vec3 fallback = {}) const;
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    Engine::Color Color(std::string_view key,
                        Engine::Color fallback = Engine::Color::White()) const;
    // Degrees about z, or [x, y, z, w].
    Quat Rotation(std::string_view key, Quat fallback = {}) const;

    // The node of the instance at the path the setting gives; nullptr when the setting is
    // absent or null; a TemplateError when the path names no node.
    Node* NodeRef(std::string_view key) const;
    std::vector<Node*> NodeRefs(std::string_view key) const;
    // A component of that node; a TemplateError when it has none of that type.
    template <class T>
    T* ComponentRef(std::string_view key) const {
        Node* node = NodeRef(key);
        if (!node) {
            return nullptr;
        }
        if (T* component = node->GetComponent<T>()) {
            return component;
        }
        Fail(key, "node '" + node->Name() + "' has no component of the kind this setting needs");
    }
    // Another template by resource path; nullptr when absent; a TemplateError when missing.
    std::shared_ptr<const Template> TemplateRef(std::string_view key) const;
    // A text asset by asset path; none when absent; a TemplateError when missing.
    std::optional<TextAsset> Text(std::string_view key) const;
    // A music clip: "music/a.ogg" or {"path": "music/a.ogg", "length": 61.5} (the clip's name
    // is its asset path; a length left out is 0, for the audio output to find); a list of them.
    std::optional<AudioClip> Clip(std::string_view key) const;
    std::vector<AudioClip> Clips(std::string_view key) const;

    // The raw value (null when absent), for readers with records of their own.
    const nlohmann::json& Json(std::string_view key) const;
    const nlohmann::json& All() const { return settings; }
    Resources& GetResources() const { return resources; }
    std::string_view TemplatePath() const { return templatePath; }

    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    Node* Resolve(std::string_view key, const std::string& path) const;

    const nlohmann::json& settings;
    Resources& resources;
    Node& root;
    std::string_view rootPath;
    std::string_view templatePath;
    const Node& owner;
    std::string_view type;
};

}  // namespace Engine
