#pragma once

#include "extras/entities/Contexts.h"

// Base of the services: operations over the contexts that systems and the game share. The
// contexts must outlive the service.
class Service {
public:
    virtual ~Service() = 0;

protected:
    explicit Service(Contexts& contexts) : contexts(contexts) {}

    Contexts& contexts;
};

inline Service::~Service() = default;
