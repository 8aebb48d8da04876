/*
 * Loads templates and text through a FileSource, keeps parsed templates by path, and builds nodes
 * from them. LoadTemplate feeds Instantiate, while Clone goes back from a built node to the data
 * it came from. NoteReference keeps a graph of which template names which and refuses a reference
 * that would close a loop. Templates and the nodes made from them point back to their Resources,
 * which therefore has to outlive their use.
 */
#include "engine/resources/Resources.h"

#include <deque>
#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/files/LimitedFile.h"
#include "engine/resources/TemplateData.h"
#include "engine/resources/TemplateError.h"
#include "engine/resources/TemplatePart.h"
#include "engine/runtime/Installed.h"

namespace Engine {

Resources::Resources(std::shared_ptr<const FileSource> fileSource, ComponentRegistry& components)
    : source(std::move(fileSource)), registry(components) {
    if (!source) {
        throw std::invalid_argument("source: resources need a file source");
    }
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    // Looking here before the path check is sound, because a path is stored only after it has
    // passed that check.
    if (const auto it = templates.find(path); it != templates.end()) {
        return it->second;
    }
    if (!IsSafeAssetPath(path)) {
        return nullptr;
    }
    const std::string name(path);
    std::optional<std::string> text;
    try {
        text = source->Read(name + ".json");
    } catch (const FileRefused& refused) {
        throw TemplateError("template '" + name + "': file: " + refused.Reason());
    }
    if (!text) {
        return nullptr;  // not remembered: a later load looks again
    }
    // Parsing checks component types against the registry, so an unknown type fails at load,
    // before a node is made. Index 0 below is the root, which the parser stores first.
    auto data =
        std::make_shared<const Detail::TemplateData>(Detail::ParseTemplate(name, *text, registry));
    auto loaded = std::make_shared<const Template>(std::move(data), 0, *this);
    templates.emplace(name, loaded);
    return loaded;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    return source->Read(path);
}

void Resources::NoteReference(std::string_view from, std::string_view to) {
    auto& named = references[std::string(from)];
    // A reference already in the graph passed the cycle test when it was added.
    if (named.contains(to)) {
        return;
    }
    // Does `to` lead back to `from`? A breadth-first walk that remembers how it came.
    std::map<std::string, std::string, std::less<>> cameFrom{{std::string(to), std::string()}};
    std::deque<std::string> queue{std::string(to)};
    bool cycle = to == from;
    while (!cycle && !queue.empty()) {
        const std::string at = std::move(queue.front());
        queue.pop_front();
        const auto found = references.find(at);
        if (found == references.end()) {
            continue;
        }
        for (const std::string& next : found->second) {
            // try_emplace fails for a template already reached, so each one is queued at most once
            // and the walk ends.
            if (cameFrom.try_emplace(next, at).second) {
                if (next == from) {
                    cycle = true;
                    break;
                }
                queue.push_back(next);
            }
        }
    }
    // Follows the walk back from `from` to `to`. If B names A and A now names B, the chain is
    // collected as A, B and printed in reverse after the first A: "A -> B -> A". A template naming
    // itself gives "A -> A".
    if (cycle) {
        std::vector<std::string> chain{std::string(from)};
        for (std::string at(from); at != to;) {
            at = cameFrom.at(at);
            chain.push_back(at);
        }
        std::string text(from);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            text += " -> " + *it;
        }
        throw TemplateError("template cycle: " + text);
    }
    // Stored only after the test, so the graph never holds a cycle.
    named.emplace(to);
}

Node* Resources::Instantiate(std::string_view path, Scene& scene, Node* parent) {
    auto found = LoadTemplate(path);
    return found ? &found->Instantiate(scene, parent) : nullptr;
}

Node& Resources::Clone(const Node& original, Node* parent) {
    const auto* part = original.GetComponent<Detail::TemplatePart>();
    if (!part) {
        throw std::logic_error("original: '" + original.Path() +
                               "' was not made from a template and cannot be copied");
    }
    // The part's index lets a node deep inside a template be copied, not just its root. The copy
    // follows the template's data, so later changes to the original are not carried over.
    const Template source(part->data, part->index, *part->resources);
    return source.Instantiate(original.GetScene(), parent);
}

Resources* Resources::Current() {
    return Installed<Resources, NoBuiltIn>::Current();
}

Resources* Resources::SetCurrent(Resources* resources) {
    return Installed<Resources, NoBuiltIn>::Set(resources);
}

}  // namespace Engine
