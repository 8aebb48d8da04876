/*
 * Reads one component's settings out of its JSON while a template is being instantiated. The
 * getters share one rule: Find looks the key up, a missing key gives the fallback or an empty
 * result, and a value of the wrong kind goes to Fail, which throws a TemplateError with the
 * template, component, node and key. Node references are resolved inside the new instance, so they
 * need its whole tree to be built first. References to templates and text assets are loaded
 * through Resources on the spot.
 */
#include "engine/resources/TemplateSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/files/LimitedFile.h"
#include "engine/log/Format.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateError.h"

namespace Engine {

using nlohmann::json;

namespace {
// One null that lasts as long as the program, so that Json can return a reference even for a
// missing key.
const json& Null() {
    static const json null;
    return null;
}

// Accepts '#' and six or eight hex digits, nothing else. Color relies on this check: std::stoi
// alone would accept a sign or a space and stop quietly at the first bad digit.
bool IsHexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII text.
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}
}  // namespace

// `instanceRoot` is the topmost node being made, and `rootTemplatePath` is where that node stands
// in the template file: empty unless only a part is instantiated.
TemplateSettings::TemplateSettings(const json& values, Resources& res, Node& instanceRoot,
                                   std::string_view rootTemplatePath, std::string_view path,
                                   const Node& ownerNode, std::string_view componentType)
    : settings(values),
      resources(res),
      root(instanceRoot),
      rootPath(rootTemplatePath),
      templatePath(path),
      owner(ownerNode),
      type(componentType) {}

// Always throws, so the getters carry on after it without a return. An empty key leaves the
// setting out of the message.
void TemplateSettings::Fail(std::string_view key, const std::string& problem) const {
    std::string where = owner.Path();
    throw TemplateError(
        key.empty() ? Format("template '{0}': component '{1}' on '{2}': {3}", templatePath, type,
                             where, problem)
                    : Format("template '{0}': component '{1}' on '{2}', setting \"{3}\": {4}",
                             templatePath, type, where, key, problem));
}

// An explicit null counts as missing, so "color": null gives the fallback just as leaving the key
// out does. Settings that are not an object have no keys at all.
const json* TemplateSettings::Find(std::string_view key) const {
    if (!settings.is_object()) {
        return nullptr;
    }
    const auto it = settings.find(key);
    if (it == settings.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

bool TemplateSettings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

// For settings with a shape of their own: nothing is checked, and a missing key comes back as a
// JSON null instead of an error.
const json& TemplateSettings::Json(std::string_view key) const {
    const json* value = Find(key);
    return value ? *value : Null();
}

// The fallback stands in for a missing key only. A value of the wrong kind, such as 1 or "true",
// is an error and not a reason to use it.
bool TemplateSettings::Bool(std::string_view key, bool fallback) const {
    const json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Fail(key, "expected true or false");
    }
    return value->get<bool>();
}

int TemplateSettings::Int(std::string_view key, int fallback) const {
    const json* value = Find(key);
    if (!value) {
        return fallback;
    }
    // A number written with a fraction is refused even when it is whole, as 2.0 is.
    if (!value->is_number_integer()) {
        Fail(key, "expected a whole number");
    }
    // Read as 64 bits and compared before narrowing, so 3000000000 is reported and not wrapped to
    // a negative int.
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Fail(key, "number out of range");
    }
    return static_cast<int>(number);
}

float TemplateSettings::Float(std::string_view key, float fallback) const {
    const json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (!value->is_number()) {
        Fail(key, "expected a number");
    }
    const float number = value->get<float>();
    // Tested after narrowing: 1e39 is a good JSON number but too large for a float.
    if (!std::isfinite(number)) {
        Fail(key, "expected a finite number");
    }
    return number;
}

std::string TemplateSettings::String(std::string_view key, std::string fallback) const {
    const json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        Fail(key, "expected a text");
    }
    return value->get<std::string>();
}

// A missing key and an empty list give the same empty result. One item of another kind fails the
// whole setting.
std::vector<std::string> TemplateSettings::Strings(std::string_view key) const {
    std::vector<std::string> result;
    const json* value = Find(key);
    if (!value) {
        return result;
    }
    if (!value->is_array()) {
        Fail(key, "expected a list of texts");
    }
    for (const json& item : *value) {
        if (!item.is_string()) {
            Fail(key, "expected a list of texts");
        }
        result.push_back(item.get<std::string>());
    }
    return result;
}

namespace {
// Whether the value is a list of `min` to `max` numbers, both included, each finite as a float. It
// returns false instead of failing so that the caller can word the error or, as Rotation does, try
// another form.
bool Numbers(const json& value, std::size_t min, std::size_t max) {
    if (!value.is_array() || value.size() < min || value.size() > max) {
        return false;
    }
    for (const json& item : value) {
        if (!item.is_number() || !std::isfinite(item.get<float>())) {
            return false;
        }
    }
    return true;
}
}  // namespace

Vec2 TemplateSettings::Vector2(std::string_view key, Vec2 fallback) const {
    const json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (!Numbers(*value, 2, 2)) {
        Fail(key, "expected [x, y]");
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

Vec3 TemplateSettings::Vector3(std::string_view key, Vec3 fallback) const {
    const json* value = Find(key);
    if (!value) {
        return fallback;
    }
    // Two numbers are enough, and z is then 0: [4, 7] gives (4, 7, 0).
    if (!Numbers(*value, 2, 3)) {
        Fail(key, "expected [x, y] or [x, y, z]");
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>(),
            value->size() == 3 ? (*value)[2].get<float>() : 0.0f};
}

Engine::Color TemplateSettings::Color(std::string_view key, Engine::Color fallback) const {
    const json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (value->is_string()) {
        const std::string text = value->get<std::string>();
        if (!IsHexColor(text)) {
            Fail(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        // Takes the two hex digits at `at` and scales 0 to 255 down to 0 to 1. "#FF8000" reads FF,
        // 80 and 00 at 1, 3 and 5, giving 1, about 0.502 and 0, with alpha 1 as there are no
        // digits at 7.
        const auto channel = [&](std::size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
    // Numbers in a list are used as they are, without clamping to 0 to 1; alpha is 1 when left
    // out.
    if (!Numbers(*value, 3, 4)) {
        Fail(key, "expected [r, g, b] or [r, g, b, a]");
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
            value->size() == 4 ? (*value)[3].get<float>() : 1.0f};
}

Quat TemplateSettings::Rotation(std::string_view key, Quat fallback) const {
    const json* value = Find(key);
    if (!value) {
        return fallback;
    }
    // The quaternion form is tried first and brought to unit length; a single number is then taken
    // as an angle. Both forms failing ends in Fail.
    if (Numbers(*value, 4, 4)) {
        return Quat{(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
                    (*value)[3].get<float>()}
            .Normalized();
    }
    if (value->is_number()) {
        return Quat::FromZ(value->get<float>());
    }
    Fail(key, "expected degrees or [x, y, z, w]");
}

// Returns a node of the instance or fails, never nullptr. With rootPath "Board", "Board" is the
// instance's root, "Board/Cells" is looked up as "Cells" below it, and "Other" fails because it
// lies outside the part being made.
Node* TemplateSettings::Resolve(std::string_view key, const std::string& path) const {
    // Paths are written from the template's root; the instance may be a part of it.
    if (path == ".") {
        if (rootPath.empty()) {
            return &root;
        }
        Fail(key, "names the template's root, which is not part of what is being made");
    }
    Node* node = nullptr;
    if (rootPath.empty()) {
        node = root.Find(path);
    } else if (path == rootPath) {
        // The test for '/' keeps a sibling such as "Boards/Row" from passing as something inside
        // "Board".
        node = &root;
    } else if (path.size() > rootPath.size() && path.starts_with(rootPath) &&
               path[rootPath.size()] == '/') {
        node = root.Find(std::string_view(path).substr(rootPath.size() + 1));
    }
    // An empty path is refused whatever the search gave; the root has to be asked for as ".".
    if (!node || path.empty()) {
        Fail(key, "names node '" + path + "', which the template does not have");
    }
    return node;
}

// nullptr means only that the setting is missing; a path that leads nowhere is an error.
Node* TemplateSettings::NodeRef(std::string_view key) const {
    const json* value = Find(key);
    if (!value) {
        return nullptr;
    }
    if (!value->is_string()) {
        Fail(key, "expected the path of a node");
    }
    return Resolve(key, value->get<std::string>());
}

std::vector<Node*> TemplateSettings::NodeRefs(std::string_view key) const {
    std::vector<Node*> nodes;
    // Keeps the order of the list, and a path given twice appears twice.
    for (const std::string& path : Strings(key)) {
        nodes.push_back(Resolve(key, path));
    }
    return nodes;
}

std::shared_ptr<const Template> TemplateSettings::TemplateRef(std::string_view key) const {
    const json* value = Find(key);
    if (!value) {
        return nullptr;
    }
    if (!value->is_string()) {
        Fail(key, "expected the resource path of a template");
    }
    const std::string path = value->get<std::string>();
    // Noted before the template is loaded, so a chain that leads back to this one is stopped here.
    // The error is raised again through Fail to add the component and the setting to the chain.
    try {
        resources.NoteReference(templatePath, path);
    } catch (const TemplateError& cycle) {
        Fail(key, cycle.what());
    }
    // An error inside the other template passes through unchanged, as it already names that
    // template.
    auto found = resources.LoadTemplate(path);
    if (!found) {
        Fail(key, "names template '" + path + "', which does not exist");
    }
    return found;
}

std::optional<TextAsset> TemplateSettings::Text(std::string_view key) const {
    const json* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        Fail(key, "expected the path of a text asset");
    }
    const std::string path = value->get<std::string>();
    std::optional<std::string> text;
    // A refused file becomes a TemplateError like other faults in a setting, so the message leads
    // back to the component that named it.
    try {
        text = resources.LoadText(path);
    } catch (const FileRefused& refused) {
        Fail(key, "cannot read asset '" + path + "': " + refused.Reason());
    }
    if (!text) {
        Fail(key, "names asset '" + path + "', which does not exist");
    }
    return TextAsset{path, std::move(*text)};
}

namespace {
// Takes a plain path or an object with "path" and an optional "length", which is 0 when not given.
// None means a wrong shape, which the callers report.
std::optional<AudioClip> ReadClip(const json& value) {
    if (value.is_string()) {
        return AudioClip{value.get<std::string>(), 0};
    }
    if (value.is_object() && value.contains("path") && value["path"].is_string()) {
        AudioClip clip{value["path"].get<std::string>(), 0};
        if (value.contains("length")) {
            // Written as "not at least 0" so that a NaN would be refused together with negative
            // lengths.
            if (!value["length"].is_number() || !(value["length"].get<float>() >= 0)) {
                return std::nullopt;
            }
            clip.length = value["length"].get<float>();
        }
        return clip;
    }
    return std::nullopt;
}
}  // namespace

std::optional<AudioClip> TemplateSettings::Clip(std::string_view key) const {
    const json* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    auto clip = ReadClip(*value);
    // Only the form of the path is checked; the sound file is not opened, so a missing one goes
    // unnoticed here.
    if (!clip || !IsSafeAssetPath(clip->name)) {
        Fail(key, "expected a clip: \"path\" or {\"path\": ..., \"length\": seconds}");
    }
    return clip;
}

std::vector<AudioClip> TemplateSettings::Clips(std::string_view key) const {
    std::vector<AudioClip> clips;
    const json* value = Find(key);
    if (!value) {
        return clips;
    }
    // A single clip must still be written as a list here, and one bad item fails the whole
    // setting.
    if (!value->is_array()) {
        Fail(key, "expected a list of clips");
    }
    for (const json& item : *value) {
        auto clip = ReadClip(item);
        if (!clip || !IsSafeAssetPath(clip->name)) {
            Fail(key, "expected a clip: \"path\" or {\"path\": ..., \"length\": seconds}");
        }
        clips.push_back(*clip);
    }
    return clips;
}

}  // namespace Engine
