#pragma once

#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FileSource.h"
#include "engine/resources/Resources.h"
#include "extras/exercise/Exercise.h"
#include "views/ViewMgr.h"

// One exercise scene, headless: a view manager made from "Exercise/ViewRoot" and the set-up
// made from "Exercise/<name>" beside it, with frames stepped at a fixed 1/60 s of game time.
// While it lives its resources are the engine's current ones.
class ExerciseRun {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The names of the scenes there are.
    static std::span<const std::string_view> SceneNames();

    // A std::invalid_argument for a name that is not in SceneNames(), a std::runtime_error when
    // its templates are missing, an Engine::TemplateError when they cannot be read.
    ExerciseRun(std::string_view name, std::shared_ptr<const Engine::FileSource> assets);
    ~ExerciseRun();
    ExerciseRun(const ExerciseRun&) = delete;
    ExerciseRun& operator=(const ExerciseRun&) = delete;

    void Step();
    void StepSeconds(double seconds);
    // Steps until the set-up has finished, then `settle` seconds more for the animations it
    // started; false when it has not finished within `limit` seconds of game time.
    bool Run(double settle = 1.0, double limit = 120.0);

    const std::string& Name() const { return name; }
    Engine::Scene& GetScene() { return scene; }
    Toolkit::UI::ViewMgr& Manager() const { return *manager; }
    Exercise& SetUp() const { return *setUp; }

    // What the views look like now: each view by layer with its state, the window history and
    // the blocks.
    void Report(std::ostream& out) const;

private:
    std::string name;
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::Resources> resources;
    Engine::Scene scene;
    Toolkit::UI::ViewMgr* manager = nullptr;
    Exercise* setUp = nullptr;
};

// matchsticks-exercise [--assets DIR] NAME | --list: runs one scene headless with the console
// on, then reports the views. 0 when the scene finished, 1 when it did not, 2 on bad usage.
int RunExerciseCommand(std::span<const std::string_view> args, std::ostream& out,
                       std::ostream& err);
