/*
 * Holds one process-wide set of contexts behind a function-local static, made when first read and
 * replaceable through the setter. Callers share ownership of the set, while the set alone owns its
 * two contexts.
 */
#include "extras/entities/Contexts.h"

#include <utility>

namespace {

std::shared_ptr<Contexts>& Shared() {
    static std::shared_ptr<Contexts> _sharedInstance;
    return _sharedInstance;
}

}  // namespace

std::shared_ptr<Contexts> Contexts::sharedInstance() {
    auto& shared = Shared();
    if (!shared) {
        shared = std::make_shared<Contexts>();
    }
    return shared;
}

void Contexts::sharedInstance(std::shared_ptr<Contexts> value) {
    Shared() = std::move(value);
}

// There are no post-construction steps to run after the contexts are made.
Contexts::Contexts()
    : gameContext(std::make_unique<GameContext>()),
      inputContext(std::make_unique<InputContext>()) {}

// Borrowed pointers, valid only while this Contexts lives.
std::vector<Ecs::IContext*> Contexts::allContexts() const {
    return {gameContext.get(), inputContext.get()};
}
