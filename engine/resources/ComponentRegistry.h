#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/resources/TemplateSettings.h"

namespace Engine {

// The component types templates may name. Each type registers its name, how it is made and
// how it reads its own settings. Reading happens once every node and component of the
// instance exists, so references to other nodes and components resolve; Awake comes after.
class ComponentRegistry {
public:
    using Create = std::function<Component&(Node&)>;
    using Read = std::function<void(Component&, const TemplateSettings&)>;
    struct Entry {
        Create create;
        Read read;
    };

    // Registers (or replaces) type T under `name`; T must be default-constructible.
    template <class T>
    void Register(std::string name, std::function<void(T&, const TemplateSettings&)> read = {}) {
        Entry entry;
        entry.create = [](Node& node) -> Component& { return node.AddComponent<T>(); };
        if (read) {
            entry.read = [read = std::move(read)](Component& c, const TemplateSettings& s) {
                read(static_cast<T&>(c), s);
            };
        }
        entries[std::move(name)] = std::move(entry);
    }
    void RegisterEntry(std::string name, Entry entry) {
        entries[std::move(name)] = std::move(entry);
    }

    const Entry* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    // The registry the engine's own types (Image, Text, Button, OpacityGroup, Animation) are
    // registered in; the game adds its own to it at start.
    static ComponentRegistry& Default();
    // Adds the engine's own types to `registry`.
    static void RegisterEngineTypes(ComponentRegistry& registry);

private:
    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace Engine
