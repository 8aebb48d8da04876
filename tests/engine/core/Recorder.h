#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace EngineTest {

// A behaviour that writes "<name>.<Hook>" into a shared journal for every hook it gets, and can
// run an extra action inside any hook.
class Recorder : public Engine::Behaviour {
public:
    explicit Recorder(std::vector<std::string>& journalRef) : journal(journalRef) {}

    std::function<void(const std::string& hook)> inside;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) {
        journal.push_back(GetNode().Name() + "." + hook);
        if (inside) {
            inside(hook);
        }
    }
    std::vector<std::string>& journal;
};

}  // namespace EngineTest
