#pragma once

#include "extras/entities/Service.h"

class GameService final : public Service {
public:
    explicit GameService(Contexts& contexts) : Service(contexts) {}

    // Flags every entity of every context as destroyed; they go at the next per-frame cleanup.
    // A context of a kind it does not know is std::out_of_range naming "context".
    void ClearAllEntity();
};
