#pragma once

#include <memory>
#include <vector>

#include "extras/entities/GameContext.h"
#include "extras/entities/InputContext.h"
#include "extras/entities/ecs/IContexts.h"

// The game's two contexts, "Game" and "Input".
class Contexts : public Ecs::IContexts {
public:
    // The shared set: made on first read if none is stored.
    static std::shared_ptr<Contexts> sharedInstance();
    // Replaces the shared set (nullptr: the next read makes a new one). Whoever still holds the
    // old one keeps it alive.
    static void sharedInstance(std::shared_ptr<Contexts> value);

    Contexts();
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    GameContext& game() const { return *gameContext; }
    InputContext& input() const { return *inputContext; }

    // A new list at every call: game, then input.
    std::vector<Ecs::IContext*> allContexts() const override;

private:
    std::unique_ptr<GameContext> gameContext;
    std::unique_ptr<InputContext> inputContext;
};
