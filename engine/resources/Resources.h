#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Fwd.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FileSource.h"
#include "engine/resources/Template.h"

namespace Engine {

// Loads the game's assets through a FileSource: templates by resource path ("UI/GameView" is
// the file "UI/GameView.json"), text and data assets by asset path ("levels.json").
class Resources {
public:
    explicit Resources(std::shared_ptr<const FileSource> source,
                       ComponentRegistry& registry = ComponentRegistry::Default());
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The template at a resource path, read once and kept; nullptr when there is no such file
    // (the caller reports it). A file that is not a valid template, or names a component type
    // the registry does not know, is a TemplateError naming it.
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // A text or data asset; none when missing.
    std::optional<std::string> LoadText(std::string_view path) const;

    // LoadTemplate and Instantiate in one; nullptr when there is no such template.
    Node* Instantiate(std::string_view path, Scene& scene, Node* parent = nullptr);

    // A copy of a node that was made from a template (and of its children), built again from
    // that template's data as the last child of `parent`, keeping the local placement. A
    // std::logic_error when the node did not come from a template.
    static Node& Clone(const Node& original, Node* parent);

    // Notes that the template at `from` names the template at `to` in a setting, which
    // instantiates it. A template that names itself, or one that leads back to it, would be made
    // inside itself without end: a TemplateError naming the chain, "UI/A -> UI/B -> UI/A".
    void NoteReference(std::string_view from, std::string_view to);

    const FileSource& Source() const { return *source; }
    ComponentRegistry& Registry() const { return registry; }

    // The resources the game loads through, set by the front end at start (may be nullptr).
    // SetCurrent returns the previous ones.
    static Resources* Current();
    static Resources* SetCurrent(Resources* resources);

private:
    std::shared_ptr<const FileSource> source;
    ComponentRegistry& registry;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> references;
};

}  // namespace Engine
