#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Component.h"
#include "engine/resources/Fwd.h"

namespace Engine {

namespace Detail {
struct TemplateData;

// Remembers which template node a node was made from, so that it can be copied (Clone).
class TemplatePart final : public Component {
public:
    TemplatePart(std::shared_ptr<const TemplateData> source, std::size_t nodeIndex,
                 Resources& owner)
        : data(std::move(source)), index(nodeIndex), resources(&owner) {}

    std::shared_ptr<const TemplateData> data;
    std::size_t index;
    Resources* resources;
};

}  // namespace Detail
}  // namespace Engine
