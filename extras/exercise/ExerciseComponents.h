#pragma once

#include "engine/resources/ComponentRegistry.h"

// Registers the sample views and the set-ups of the exercise scenes with a template registry.
void RegisterExerciseComponents(Engine::ComponentRegistry& registry);
