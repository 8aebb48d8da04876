/*
 * Turns template JSON into a flat list of nodes and builds live node trees from that list.
 * ParseTemplate checks the text and fills a TemplateData, in which nodes refer to each other by
 * index; Template shares that data read-only with its parts and with the nodes made from it.
 * Instantiate works in two passes under one AwakeBatch: Build creates the nodes and components,
 * then the settings of each component are read, so a setting can name a node anywhere in the tree.
 * Faults on the way are reported as a TemplateError that says which template and node they
 * concern.
 */
#include "engine/resources/Template.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonDepth.h"
#include "engine/json/RepeatedKeys.h"
#include "engine/log/Format.h"
#include "engine/log/Printable.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ShapeRect.h"
#include "engine/resources/TemplateData.h"
#include "engine/resources/TemplateError.h"
#include "engine/resources/TemplatePart.h"

namespace Engine {

namespace Detail {

namespace {

using nlohmann::json;

// Never returns, so the checks below can call it and go on as if the value were good.
[[noreturn]] void Fail(const std::string& path, const std::string& where, const std::string& what) {
    throw TemplateError(Format("template '{0}': {1}: {2}", path, where, what));
}

// Where a message about a node says it is: "root node" or "node 'Board/Cells'".
class NodeWhere {
public:
    // The path is put together only on conversion to a string, so a template without faults never
    // pays for it.
    NodeWhere(const TemplateData& data, std::size_t index) : data(data), index(index) {}
    operator std::string() const {
        const std::string nodePath = NodePath(data, index);
        return nodePath.empty() ? "root node" : "node '" + nodePath + "'";
    }

private:
    // The whole data and an index, not a reference to the node: the node list grows while children
    // are read, and growth moves the nodes.
    const TemplateData& data;
    std::size_t index;
};

// The same for one of a node's rectangle settings: "node 'Board' rect.pivot".
struct RectWhere {
    // Both references are borrowed from the loop in ReadRect, so this must not outlive one round
    // of it.
    const NodeWhere& node;
    const std::string& key;
    operator std::string() const { return std::string(node) + " rect." + key; }
};

// `where` stays unconverted until Fail needs its text. The finite check comes after narrowing,
// because a JSON number such as 1e39 fits a double but not a float.
template <class Where>
float Number(const json& value, const std::string& path, const Where& where) {
    if (!value.is_number()) {
        Fail(path, where, "expected a number");
    }
    const float number = value.get<float>();
    if (!std::isfinite(number)) {
        Fail(path, where, "expected a finite number");
    }
    return number;
}

template <class Where>
Vec2 Pair(const json& value, const std::string& path, const Where& where) {
    if (!value.is_array() || value.size() != 2) {
        Fail(path, where, "expected [x, y]");
    }
    return {Number(value[0], path, where), Number(value[1], path, where)};
}

// Writes only the keys that are present (and leaves the rest of `out` alone), which is what lets
// ReadNode pass in a copy of the tall rectangle and have just the wide one's changes laid over it.
void ReadRect(const json& rect, TemplateRect& out, const std::string& path,
              const NodeWhere& where) {
    if (!rect.is_object()) {
        Fail(path, where, "\"rect\" must be an object");
    }
    for (const auto& [key, value] : rect.items()) {
        const RectWhere at{where, key};
        if (key == "anchorMin") {
            out.anchorMin = Pair(value, path, at);
        } else if (key == "anchorMax") {
            out.anchorMax = Pair(value, path, at);
        } else if (key == "pivot") {
            out.pivot = Pair(value, path, at);
        } else if (key == "anchoredPosition") {
            out.anchoredPosition = Pair(value, path, at);
        } else if (key == "sizeDelta") {
            out.sizeDelta = Pair(value, path, at);
        } else if (key == "offsetMin") {
            out.offsetMin = Pair(value, path, at);
        } else if (key == "offsetMax") {
            out.offsetMax = Pair(value, path, at);
        } else if (key == "z") {
            out.z = Number(value, path, at);
        } else if (key == "rotation") {
            // Four numbers are a quaternion, brought to unit length. Everything else goes to
            // Number, so a list of three fails there with "expected a number".
            if (value.is_array() && value.size() == 4) {
                out.rotation = Quat{Number(value[0], path, at), Number(value[1], path, at),
                                    Number(value[2], path, at), Number(value[3], path, at)}
                                   .Normalized();
            } else {
                out.rotation = Quat::FromZ(Number(value, path, at));
            }
        } else if (key == "scale") {
            // A list may leave out z, which then stays 1: [2, 3] gives (2, 3, 1). A single number
            // scales all three axes: 2 gives (2, 2, 2).
            if (value.is_array() && (value.size() == 2 || value.size() == 3)) {
                out.scale = {Number(value[0], path, at), Number(value[1], path, at),
                             value.size() == 3 ? Number(value[2], path, at) : 1.0f};
            } else {
                const float s = Number(value, path, at);
                out.scale = {s, s, s};
            }
        } else {
            Fail(path, at, "unknown rectangle setting");
        }
    }
}

// Appends the node and then, depth first, its children, and returns the node's index. A parent
// therefore comes before its children: a root with children A and C, where A has a child B, is
// stored as root 0, A 1, B 2, C 3. `name` serves messages until the node's own "name" setting has
// been checked.
std::size_t ReadNode(const json& node, std::size_t parent, std::string name, TemplateData& data,
                     const ComponentRegistry& registry) {
    const std::string& path = data.path;
    const std::size_t index = data.nodes.size();
    // Tested before the node is added, so a list of exactly MaxNodes is still accepted.
    if (index >= Template::MaxNodes) {
        Fail(path, "file", Format("has more than {0} nodes", Template::MaxNodes));
    }
    // The node is added, with its parent and name, before anything in it is checked, because
    // `where` finds its path through the list.
    data.nodes.emplace_back();
    data.nodes[index].parent = parent;
    data.nodes[index].name = std::move(name);
    const NodeWhere where(data, index);
    if (!node.is_object()) {
        Fail(path, where, "a node must be a JSON object");
    }
    {
        // This reference is good only inside this block. Reading the children below adds to the
        // list and may move every node, so the block ends first.
        TemplateNode& out = data.nodes[index];
        if (const auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) {
                Fail(path, where, "\"name\" must be a string");
            }
            out.name = it->get<std::string>();
        }
        if (const auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) {
                Fail(path, where, "\"active\" must be true or false");
            }
            out.active = it->get<bool>();
        }
        // Left unset when missing, which Build takes as "the parent's layer"; an explicit 0 is
        // kept as 0.
        if (const auto it = node.find("layer"); it != node.end()) {
            if (!it->is_number_integer()) {
                Fail(path, where, "\"layer\" must be a whole number");
            }
            out.layer = it->get<int>();
        }
        // Must come before "wideRect", which starts as a copy of the result. The order of the keys
        // in the file does not matter, since each is looked up by name.
        if (const auto it = node.find("rect"); it != node.end()) {
            ReadRect(*it, out.rect, path, where);
        }
        // The wide rectangle is the tall one with the keys it names changed.
        if (const auto it = node.find("wideRect"); it != node.end()) {
            out.wideRect = out.rect;
            // A position or size given anew replaces corner offsets the tall one was given by
            // (offsets are applied last, and would undo them).
            if (it->is_object() &&
                (it->contains("anchoredPosition") || it->contains("sizeDelta"))) {
                out.wideRect->offsetMin.reset();
                out.wideRect->offsetMax.reset();
            }
            ReadRect(*it, *out.wideRect, path, where);
        }
        if (const auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                Fail(path, where, "\"components\" must be a list");
            }
            for (const json& component : *it) {
                if (!component.is_object() || !component.contains("type") ||
                    !component["type"].is_string()) {
                    Fail(path, where, "every component needs a \"type\" name");
                }
                const std::string type = component["type"].get<std::string>();
                // Checked while parsing, so a misspelt type fails when the template is loaded,
                // before any node is made.
                if (!registry.Has(type)) {
                    Fail(path, where, "unknown component type '" + type + "'");
                }
                // A copy, since "type" is taken out and the document is const; the component's
                // reader then sees its own settings alone.
                json settings = component;
                settings.erase("type");
                out.components.push_back({type, std::move(settings)});
            }
        }
        // A key outside this list is an error, so a slip such as "child" for "children" does not
        // silently drop part of the tree.
        for (const auto& [key, value] : node.items()) {
            if (key != "name" && key != "active" && key != "layer" && key != "rect" &&
                key != "wideRect" && key != "components" && key != "children") {
                Fail(path, where, "unknown node setting \"" + key + "\"");
            }
        }
    }
    if (const auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Fail(path, where, "\"children\" must be a list");
        }
        // A name of the wrong kind is passed on as empty here; the child's own ReadNode then
        // refuses it, with the child's place in the message.
        for (const json& child : *it) {
            const std::string childName =
                child.is_object() && child.contains("name") && child["name"].is_string()
                    ? child["name"].get<std::string>()
                    : std::string();
            // The index is taken first and the parent looked up again afterwards, because the call
            // may have moved the node list.
            const std::size_t childIndex = ReadNode(child, index, childName, data, registry);
            data.nodes[index].children.push_back(childIndex);
        }
    }
    return index;
}

}  // namespace

// `built` must be the transform just after ApplyRect put `rect` on it; a later change to it would
// be taken for a default. Rotation and scale need no filling in, as they always hold a value.
TemplateRect CompletedRect(const TemplateRect& rect, const RectTransform& built) {
    // The wide rectangle may set anchors or a pivot the tall one leaves at their defaults;
    // turning back must put those defaults back, so the tall one names every key.
    TemplateRect complete = rect;
    complete.anchorMin = rect.anchorMin.value_or(built.AnchorMin());
    complete.anchorMax = rect.anchorMax.value_or(built.AnchorMax());
    complete.pivot = rect.pivot.value_or(built.Pivot());
    // Filled in only when there are no corner offsets; otherwise the size and position stay as the
    // template wrote them.
    if (!rect.offsetMin && !rect.offsetMax) {
        complete.sizeDelta = rect.sizeDelta.value_or(built.SizeDelta());
        complete.anchoredPosition = rect.anchoredPosition.value_or(built.AnchoredPosition());
    }
    return complete;
}

// The order matters. Anchors and pivot are set first, then size and position, and the corner
// offsets last, so that an offset wins over a size or position in the same rectangle. A key that
// is not set leaves the transform's value as it was.
void ApplyRect(const TemplateRect& r, RectTransform& rt) {
    if (r.anchorMin)
        rt.SetAnchorMin(*r.anchorMin);
    if (r.anchorMax)
        rt.SetAnchorMax(*r.anchorMax);
    if (r.pivot)
        rt.SetPivot(*r.pivot);
    if (r.sizeDelta)
        rt.SetSizeDelta(*r.sizeDelta);
    if (r.anchoredPosition)
        rt.SetAnchoredPosition(*r.anchoredPosition);
    if (r.offsetMin)
        rt.SetOffsetMin(*r.offsetMin);
    if (r.offsetMax)
        rt.SetOffsetMax(*r.offsetMax);
    rt.SetLocalRotation(r.rotation);
    rt.SetLocalScale(r.scale);
    if (r.z != 0) {
        // The position is read back once the settings above are in place, so x and y are kept and
        // only the depth changes.
        Vec3 local = rt.LocalPosition();
        local.z = r.z;
        rt.SetLocalPosition(local);
    }
}

// Climbs from the node to the root, then joins the names in reverse: for Cells inside Board it
// collects Cells, Board and returns "Board/Cells". The root's own name is left out. `index` must
// be a node of `data`.
std::string NodePath(const TemplateData& data, std::size_t index) {
    std::vector<const std::string*> names;
    for (std::size_t at = index; data.nodes[at].parent != TemplateNode::noParent;
         at = data.nodes[at].parent) {
        names.push_back(&data.nodes[at].name);
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // The second test adds the separator even when the names so far are empty, so an unnamed
        // node still takes up a step: its child X gives "/X".
        if (!path.empty() || it != names.rbegin()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

TemplateData ParseTemplate(const std::string& path, const std::string& text,
                           const ComponentRegistry& registry) {
    TemplateData data;
    data.path = path;
    // Done on the raw text, before the parser and the recursive ReadNode get to it.
    if (auto problem = JsonDepthProblem(text)) {
        Fail(path, "file", *problem);
    }
    json document;
    try {
        document = ParseRefusingRepeatedKeys<json>(text);
    } catch (const RepeatedKey& repeated) {
        Fail(path, "file", std::string("not valid JSON (") + Printable(repeated.what()) + ")");
    } catch (const json::exception& e) {
        Fail(path, "file", std::string("not valid JSON (") + e.what() + ")");
    }
    ReadNode(document, TemplateNode::noParent, std::string(), data, registry);
    // "UI/GameView" names the root "GameView"; a path without a slash is used whole. An explicit
    // empty name is treated like a missing one.
    if (data.nodes.front().name.empty()) {
        // A template's root is named after the file unless it says otherwise.
        const std::size_t slash = path.rfind('/');
        data.nodes.front().name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return data;
}

}  // namespace Detail

namespace {

using Detail::TemplateData;
using Detail::TemplateNode;

// A component that exists but has not had its settings read. The pointers are borrowed from the
// scene, the registry and the template data, and are used only within one Instantiate.
struct Pending {
    Component* component;
    const ComponentRegistry::Entry* entry;
    const Detail::TemplateComponent* data;
    Node* node;
};

// Creates the node at `index` and everything below it, queueing components in `pending` with
// parents before children. `first` receives the topmost node.
Node& Build(const TemplateData& data, std::size_t index, Scene& scene, Node* parent,
            std::vector<Pending>& pending, const ComponentRegistry& registry,
            const std::shared_ptr<const TemplateData>& shared, Resources& resources, Node*& first) {
    const TemplateNode& source = data.nodes[index];
    Node& node = scene.CreateNode(source.name, parent);
    // Set as soon as the node exists, so that Instantiate can still take the tree down if
    // something below throws.
    if (!first) {
        first = &node;
    }
    if (!source.active) {
        node.SetActive(false);
    }
    // The parent already has its layer, so a value passes down through nodes that give none: under
    // a root on layer 5 they are all on 5. A root without a parent gets 0.
    node.SetLayer(source.layer.value_or(parent ? parent->Layer() : 0));
    Detail::ApplyRect(source.rect, node.Transform());
    // Shares the data, which thus lives as long as the node, even after the Template is gone.
    node.AddComponent<Detail::TemplatePart>(shared, index, resources);
    // Comes after ApplyRect, because CompletedRect takes the missing keys from the transform as
    // the tall rectangle left it.
    if (source.wideRect) {
        node.AddComponent<Detail::ShapeRect>(Detail::CompletedRect(source.rect, node.Transform()),
                                             *source.wideRect);
    }
    for (const auto& component : source.components) {
        const ComponentRegistry::Entry* entry = registry.Find(component.type);
        if (!entry) {
            throw TemplateError(Format("template '{0}': node '{1}': unknown component type '{2}'",
                                       data.path, Detail::NodePath(data, index), component.type));
        }
        Component* made = nullptr;
        try {
            made = &entry->create(node);
        } catch (const TemplateError&) {
            throw;
        } catch (const std::exception& e) {
            throw TemplateError(Format("template '{0}': node '{1}': cannot add '{2}': {3}",
                                       data.path, Detail::NodePath(data, index), component.type,
                                       e.what()));
        }
        // Settings wait until the whole tree stands, as they may name nodes that are built later.
        pending.push_back({made, entry, &component, &node});
    }
    for (std::size_t child : source.children) {
        Build(data, child, scene, &node, pending, registry, shared, resources, first);
    }
    return node;
}

}  // namespace

// `res` is kept as a plain pointer and must outlive the template and its parts.
Template::Template(std::shared_ptr<const Detail::TemplateData> d, std::size_t r, Resources& res)
    : data(std::move(d)), root(r), resources(&res) {}

const std::string& Template::Path() const {
    return data->path;
}

const std::string& Template::RootName() const {
    return data->nodes[root].name;
}

Node& Template::Instantiate(Scene& scene, Node* parent) const {
    std::vector<Pending> pending;
    Node* built = nullptr;
    // Declared outside the try block so that it is still open while the catch block runs: a faulty
    // tree is hidden before the batch ends.
    Scene::AwakeBatch batch(scene);
    try {
        Build(*data, root, scene, parent, pending, resources->Registry(), data, *resources, built);
        // Empty for a whole template. For a part it is the part's place, such as "Board", against
        // which node references are resolved.
        const std::string rootPath = Detail::NodePath(*data, root);
        for (const Pending& p : pending) {
            // A component type without a reader takes no settings; any that the file gives are
            // passed over.
            if (!p.entry->read) {
                continue;
            }
            const TemplateSettings settings(p.data->settings, *resources, *built, rootPath,
                                            data->path, *p.node, p.data->type);
            try {
                p.entry->read(*p.component, settings);
            } catch (const TemplateError&) {
                throw;
            } catch (const std::exception& e) {
                // The empty key gives a message that names the component but no single setting.
                settings.Fail("", e.what());
            }
        }
    } catch (...) {
        // Nothing of a faulty tree may wake or show; it goes at the end of the frame.
        if (built) {
            built->SetActive(false);
            built->Destroy();
        }
        throw;
    }
    return *built;
}

std::shared_ptr<const Template> Template::Part(std::string_view path) const {
    const std::string base = Detail::NodePath(*data, root);
    // Below a part at "Board", "Cells" becomes "Board/Cells" and "" stays "Board"; below the whole
    // template the path is used as it is.
    std::string full =
        base.empty() ? std::string(path) : (path.empty() ? base : base + "/" + std::string(path));
    // With two nodes at the same path, the first in the file wins. The part shares the data and
    // differs only in its root index.
    for (std::size_t i = 0; i < data->nodes.size(); ++i) {
        if (Detail::NodePath(*data, i) == full) {
            return std::make_shared<Template>(data, i, *resources);
        }
    }
    return nullptr;
}

}  // namespace Engine
