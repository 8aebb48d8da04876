/*
 * Ties the type names used in templates to functions that create a component and read its
 * settings. RegisterEngineTypes gives each engine type a lambda that moves settings onto the
 * component, with helpers turning names and JSON into enums and animation clips. Values the checks
 * here reject go to TemplateSettings::Fail with the setting's name. Default builds the shared
 * registry on first use.
 */
#include "engine/resources/ComponentRegistry.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Loupe.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

using nlohmann::json;

// The graphic's present values serve as fallbacks, so a setting left out keeps what the component
// was constructed with.
void ReadGraphic(Graphic& graphic, const TemplateSettings& s) {
    graphic.SetColor(s.Color("color", graphic.GetColor()));
    graphic.SetRaycastTarget(s.Bool("raycastTarget", graphic.RaycastTarget()));
}

TextAlignment ReadAlignment(const TemplateSettings& s) {
    static constexpr std::array<std::pair<std::string_view, TextAlignment>, 9> names{{
        {"UpperLeft", TextAlignment::UpperLeft},
        {"UpperCenter", TextAlignment::UpperCenter},
        {"UpperRight", TextAlignment::UpperRight},
        {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter},
        {"MiddleRight", TextAlignment::MiddleRight},
        {"LowerLeft", TextAlignment::LowerLeft},
        {"LowerCenter", TextAlignment::LowerCenter},
        {"LowerRight", TextAlignment::LowerRight},
    }};
    const std::string name = s.String("alignment", "MiddleCenter");
    for (const auto& [text, value] : names) {
        if (text == name) {
            return value;
        }
    }
    // Fail must not return: there is no alignment to give back. Names match exactly, so
    // "upperleft" ends here too.
    s.Fail("alignment", "unknown alignment '" + name + "'");
}

AnimatedProperty ReadProperty(const TemplateSettings& s, const std::string& name) {
    static constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 8> names{{
        {"PositionX", AnimatedProperty::PositionX},
        {"PositionY", AnimatedProperty::PositionY},
        {"Scale", AnimatedProperty::Scale},
        {"ScaleX", AnimatedProperty::ScaleX},
        {"ScaleY", AnimatedProperty::ScaleY},
        {"RotationZ", AnimatedProperty::RotationZ},
        {"Opacity", AnimatedProperty::Opacity},
        {"Alpha", AnimatedProperty::Alpha},
    }};
    for (const auto& [text, value] : names) {
        if (text == name) {
            return value;
        }
    }
    // Reported under "clip", the setting being read, because the property name sits deep inside
    // its JSON.
    s.Fail("clip", "unknown animated property '" + name + "'");
}

AnimationClip ReadClip(const TemplateSettings& s) {
    AnimationClip clip;
    const json& value = s.Json("clip");
    // No clip is allowed and gives an empty one; any other value that is not an object is an
    // error.
    if (value.is_null()) {
        return clip;
    }
    const auto bad = [&] {
        s.Fail("clip",
               "expected {\"name\", \"loop\", \"tracks\": [{\"path\", \"property\", \"keys\": "
               "[[time, value], ...]}]}");
    };
    if (!value.is_object()) {
        bad();
    }
    clip.name = value.value("name", std::string());
    clip.loop = value.value("loop", false);
    // The conditional yields a temporary copy in both cases, and binding it to a const reference
    // keeps it alive for the loop. The contains test is needed because [] on a const object
    // requires the key to exist.
    const json& tracks = value.contains("tracks") ? value["tracks"] : json::array();
    if (!tracks.is_array()) {
        bad();
    }
    for (const json& track : tracks) {
        // The type tests run before the values are used, and the order matters: contains guards
        // each [] that follows it.
        if (!track.is_object() || !track.contains("property") || !track["property"].is_string() ||
            !track.contains("keys") || !track["keys"].is_array()) {
            bad();
        }
        AnimationTrack out;
        out.path = track.value("path", std::string());
        out.property = ReadProperty(s, track["property"].get<std::string>());
        for (const json& key : track["keys"]) {
            // Each key is a [time, value] pair: [0.5, 1] is accepted, while [0.5] and [0.5, "1"]
            // are not.
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
                bad();
            }
            out.keys.push_back({key[0].get<float>(), key[1].get<float>()});
        }
        clip.tracks.push_back(std::move(out));
    }
    return clip;
}

}  // namespace

// The pointer refers into the map, whose entries stay put as others are added. Registering the
// same name again changes the entry it points to.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

void ComponentRegistry::RegisterEngineTypes(ComponentRegistry& registry) {
    registry.Register<Image>("Image", [](Image& image, const TemplateSettings& s) {
        ReadGraphic(image, s);
        image.SetPicture(s.String("picture"));
    });
    registry.Register<Text>("Text", [](Text& text, const TemplateSettings& s) {
        ReadGraphic(text, s);
        if (s.Has("fontSize")) {
            const float size = s.Float("fontSize");
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // sizes.
            if (!(size > 0)) {
                s.Fail("fontSize", "a font size must be positive");
            }
            text.SetFontSize(size);
        }
        text.SetAlignment(ReadAlignment(s));
        text.SetRichText(s.Bool("richText", true));
        text.SetText(s.String("text"));
    });
    registry.Register<Button>("Button", [](Button& button, const TemplateSettings& s) {
        button.SetInteractable(s.Bool("interactable", true));
    });
    registry.Register<OpacityGroup>("OpacityGroup",
                                    [](OpacityGroup& group, const TemplateSettings& s) {
                                        group.SetOpacity(s.Float("opacity", 1));
                                        group.SetBlocksRaycasts(s.Bool("blocksRaycasts", true));
                                    });
    registry.Register<Loupe>("Loupe", [](Loupe& loupe, const TemplateSettings& s) {
        ReadGraphic(loupe, s);
        loupe.zoom = s.Float("zoom", loupe.zoom);
        // The limit is inclusive: 16 passes, 16.5 and 0 fail, and NaN fails the first test.
        if (!(loupe.zoom > 0) || loupe.zoom > 16) {
            s.Fail("zoom", "a loupe magnifies more than 0 and at most 16 times");
        }
    });
    registry.Register<Animation>("Animation", [](Animation& animation, const TemplateSettings& s) {
        animation.SetClip(ReadClip(s));
        animation.SetPlayOnEnable(s.Bool("playOnEnable", false));
    });
}

ComponentRegistry& ComponentRegistry::Default() {
    // Built once by the lambda, with the engine's types already in, so a later registration under
    // a name such as "Image" replaces the engine's entry.
    static ComponentRegistry registry = [] {
        ComponentRegistry made;
        RegisterEngineTypes(made);
        return made;
    }();
    return registry;
}

}  // namespace Engine
