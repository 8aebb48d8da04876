/*
 * Runs one named exercise scene without a display and prints how its views ended up. The command
 * function parses the arguments, builds a run, steps it to its end or time limit and then reports.
 * The constructor fills the registry and installs the resources before it makes the view manager
 * and then the set-up in one scene. Later frames go through Step, which installs the same
 * resources before moving the scene on.
 */
#include "extras/exercise/ExerciseRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "engine/cli/CommandLine.h"
#include "engine/log/Console.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/resources/TemplateError.h"
#include "engine/runtime/CurrentServices.h"
#include "extras/exercise/ExerciseComponents.h"
#include "views/ViewComponents.h"

namespace {

// The constructor appends each name to "Exercise/" to get a template path, so a name added here
// needs a template of that name, and the array size must grow with it.
constexpr std::array<std::string_view, 13> kScenes{
    "NotExistViewTest",
    "OpenWithDataViewButNoPassDataVTest",
    "OpenWithDataViewTest",
    "SimpleWindowViewTest",
    "OpenCloseSimpleViewTest",
    "OpenCloseSimpleAnimViewTest",
    "OpenCloseCountViewTest",
    "QuickOpenCloseSimpleViewTest",
    "QuickOpenCloseSimpleAnimViewTest",
    "OpenDestroyTest",
    "WindowHistoryTest",
    "WindowHistoryBackAllTest",
    "WindowHistoryBackExistOneTest",
};

// Indexed by the numeric value of a view's state, so the order must follow that enumeration: value
// 2 prints "CloseAnimating".
constexpr std::array<std::string_view, 4> kStateNames{"OpenAnimating", "Open", "CloseAnimating",
                                                      "Close"};

// Turns a null result into an exception that carries the path, so callers can use the node without
// checking it.
Engine::Node& Make(Engine::Resources& resources, Engine::Scene& scene, const std::string& path) {
    Engine::Node* node = resources.Instantiate(path, scene);
    if (node == nullptr) {
        throw std::runtime_error("missing template " + path);
    }
    return *node;
}

}  // namespace

std::span<const std::string_view> ExerciseRun::SceneNames() {
    return kScenes;
}

ExerciseRun::ExerciseRun(std::string_view sceneName,
                         std::shared_ptr<const Engine::FileSource> assets)
    : name(sceneName) {
    // The name is checked before anything is loaded, so an unknown one is reported as a bad
    // argument and not as a missing template.
    if (std::find(kScenes.begin(), kScenes.end(), sceneName) == kScenes.end()) {
        throw std::invalid_argument("name: no exercise scene '" + name + "'");
    }
    Engine::ComponentRegistry::RegisterEngineTypes(registry);
    Toolkit::UI::RegisterViewComponents(registry);
    RegisterExerciseComponents(registry);
    resources = std::make_unique<Engine::Resources>(std::move(assets), registry);
    Engine::CurrentServices current;
    current.Install<Engine::Resources>(resources.get());
    manager = Make(*resources, scene, "Exercise/ViewRoot").GetComponent<Toolkit::UI::ViewMgr>();
    if (manager == nullptr) {
        throw std::runtime_error("Exercise/ViewRoot has no ViewMgr");
    }
    // The set-up may sit on the template's root or below it, whereas the manager above is looked
    // up on the root node alone.
    setUp = Make(*resources, scene, "Exercise/" + name).GetComponentInChildren<Exercise>();
    if (setUp == nullptr) {
        throw std::runtime_error("Exercise/" + name + " has no set-up");
    }
}

ExerciseRun::~ExerciseRun() = default;

void ExerciseRun::Step() {
    Engine::CurrentServices current;
    current.Install<Engine::Resources>(resources.get());
    scene.Step(kFrame);
}

void ExerciseRun::StepSeconds(double seconds) {
    // Rounds up to whole frames: 0.02 s is 1.2 frames, so 2 steps. The small subtraction keeps a
    // quotient that rounding pushed just above a whole number from costing an extra frame. Zero or
    // negative seconds step nothing.
    const auto frames = static_cast<long>(std::ceil(seconds / kFrame - 1e-6));
    for (long i = 0; i < frames; ++i) {
        Step();
    }
}

bool ExerciseRun::Run(double settle, double limit) {
    while (!setUp->Finished()) {
        // The limit is compared with the scene's total time, so frames stepped before this call
        // count too. Finishing is tested first, so a set-up that ends on the frame reaching the
        // limit still succeeds. The settling time is not held to the limit.
        if (scene.Time() >= limit) {
            return false;
        }
        Step();
    }
    StepSeconds(settle);
    return true;
}

void ExerciseRun::Report(std::ostream& out) const {
    using Toolkit::UI::ViewType;
    const Toolkit::UI::ViewLayer& layers = manager->Layers();
    out << "views:\n";
    for (const ViewType kind : {ViewType::Panel, ViewType::Window, ViewType::PriorityPanel,
                                ViewType::PriorityWindow, ViewType::Popup}) {
        const Engine::Node& root = layers[kind];
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            const Engine::Node& node = root.Child(i);
            const auto* view = node.GetComponent<Toolkit::UI::View<>>();
            // A node without the view component is still listed, with "?" for its state.
            out << "  " << root.Name() << "/" << node.Name() << "  "
                << (view ? kStateNames[static_cast<std::size_t>(view->State())] : "?")
                << (node.ActiveSelf() ? "" : ", hidden")
                << (node.IsDestroyPending() ? ", destroyed" : "") << "\n";
        }
    }
    out << "history (oldest first):";
    for (const auto& entry : manager->History().Entries()) {
        // An entry whose view is gone keeps its place in the line, so the order of the others
        // stays readable.
        out << " " << (entry.view ? Toolkit::UI::ViewClass::Of(*entry.view.Get()).name : "(gone)");
    }
    out << "\nwindow block: "
        << (layers.WindowBlock() && layers.WindowBlock()->ActiveSelf() ? "on" : "off")
        << ", popup block: "
        << (layers.PopupBlock() && layers.PopupBlock()->ActiveSelf() ? "on" : "off") << "\n";
}

int RunExerciseCommand(std::span<const std::string_view> args, std::ostream& out,
                       std::ostream& err) {
    std::string assets = "assets";
    bool list = false;
    bool help = false;
    Engine::CommandLine commandLine;
    commandLine.Option("--assets", "DIR", "the game's asset directory (default: assets)", assets)
        .Flag("--list", "print the names of the exercise scenes", list)
        .Flag("-h, --help", "print this help", help);
    static constexpr std::string_view kUsage =
        "usage: matchsticks-exercise [--assets DIR] NAME\n"
        "       matchsticks-exercise --list\n";
    const auto usage = [&err](std::string_view problem) {
        err << "matchsticks-exercise: " << problem << "\n" << kUsage;
        return 2;
    };
    std::vector<std::string_view> names;
    try {
        names = commandLine.Parse(args);
    } catch (const Engine::CommandLineError& error) {
        return usage(error.what());
    }
    // Help wins over the list, and both return before the scene name and asset directory are
    // checked, so they work without either.
    if (help) {
        out << kUsage
            << "\nRuns one of the view framework's exercise scenes headless and prints its "
               "console\nlines, then the views by layer with their states, the window history "
               "and the\nblocks.\n\n"
            << commandLine.Help();
        return 0;
    }
    if (list) {
        for (const std::string_view scene : ExerciseRun::SceneNames()) {
            out << scene << "\n";
        }
        return 0;
    }
    if (names.size() != 1) {
        return usage(names.empty() ? "no scene given" : "one scene at a time");
    }
    const std::string_view sceneName = names.front();
    if (std::find(kScenes.begin(), kScenes.end(), sceneName) == kScenes.end()) {
        err << "matchsticks-exercise: no exercise scene '" << sceneName
            << "' (--list shows them)\n";
        return 2;
    }
    if (!std::filesystem::is_directory(assets)) {
        err << "matchsticks-exercise: no asset directory " << std::filesystem::path(assets)
            << " (use --assets DIR)\n";
        return 2;
    }
    // Switched on before the run is built, so console lines written during construction appear as
    // well.
    Engine::Console::SetEnabled(true);
    try {
        ExerciseRun run(sceneName, std::make_shared<Engine::DirectoryFileSource>(assets));
        const bool finished = run.Run();
        out << "exercise " << sceneName << ": " << (finished ? "finished" : "did not finish")
            << " after " << run.GetScene().Time() << " s of game time\n";
        // A run that hit its limit is reported too, before the status tells it apart from a
        // finished one.
        run.Report(out);
        return finished ? 0 : 1;
    } catch (const std::exception& error) {
        err << "matchsticks-exercise: " << error.what() << "\n";
        return 2;
    }
}
