/*
 * Owners are kept as a set of addresses, so the result of insert or erase alone reveals a double
 * retain or unmatched release.
 */
#include "extras/entities/ecs/OwnerCounting.h"

#include <stdexcept>

namespace Ecs {

void SafeOwnerCounting::Retain(const void* owner) {
    if (!owners.insert(owner).second) {
        throw std::logic_error("the entity is already retained by this owner");
    }
}

void SafeOwnerCounting::Release(const void* owner) {
    if (owners.erase(owner) == 0) {
        throw std::logic_error("the entity is not retained by this owner");
    }
}

}  // namespace Ecs
