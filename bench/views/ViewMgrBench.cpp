/*
 * Times ViewMgr's static calls for opening, closing, going back and asking whether a view is open,
 * against a scene whose templates live in memory. Each benchmark builds its own Fixture first,
 * which registers the component types, adds the JSON templates, makes its Resources current and
 * instantiates the root that carries the ViewMgr. The calls are given neither scene nor fixture,
 * so the fixture must stay alive for the whole loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FileSource.h"
#include "engine/resources/MemoryFileSource.h"
#include "engine/resources/Resources.h"
#include "views/ViewComponents.h"
#include "views/ViewMgr.h"

// The manager's cost per request, with views that have no transition so that every open and
// close completes inside the call: what a screen change costs the frame it happens in.
namespace {

using Toolkit::UI::NavigationState;
using Toolkit::UI::View;
using Toolkit::UI::ViewMgr;

class BenchPanel final : public View<> {};
class BenchWindowA final : public View<> {};
class BenchWindowB final : public View<> {};

class Fixture {
public:
    Fixture() {
        Engine::ComponentRegistry::RegisterEngineTypes(registry);
        Toolkit::UI::RegisterViewComponents(registry);
        Toolkit::UI::RegisterView<BenchPanel>(registry);
        Toolkit::UI::RegisterView<BenchWindowA>(registry);
        Toolkit::UI::RegisterView<BenchWindowB>(registry);
        files->Add("UI/ViewRoot.json", R"({"components": [{"type": "ViewMgr"}]})");
        files->Add("UI/BenchPanel.json",
                   R"({"components": [{"type": "Image"}, {"type": "BenchPanel"}]})");
        files->Add("UI/BenchWindowA.json",
                   R"({"components": [{"type": "BenchWindowA", "viewType": "Window"}]})");
        files->Add("UI/BenchWindowB.json",
                   R"({"components": [{"type": "BenchWindowB", "viewType": "Window"}]})");
        Engine::Resources::SetCurrent(&resources);
        resources.Instantiate("UI/ViewRoot", scene);
    }
    // Runs before the members are destroyed, so the current pointer is cleared while the Resources
    // it points to still exists.
    ~Fixture() { Engine::Resources::SetCurrent(nullptr); }

    // Declaration order matters: resources is built from files and registry, and scene, declared
    // last, is destroyed first.
    Engine::ComponentRegistry registry;
    std::shared_ptr<Engine::MemoryFileSource> files = std::make_shared<Engine::MemoryFileSource>();
    Engine::Resources resources{files, registry};
    Engine::Scene scene;
};

void BM_OpenClosePanel(benchmark::State& state) {
    Fixture fixture;
    // An untimed round, so work done only at the first open stays out of the figure.
    ViewMgr::Open<BenchPanel>();
    ViewMgr::Close<BenchPanel>(false);
    for (auto _ : state) {
        ViewMgr::Open<BenchPanel>();
        ViewMgr::Close<BenchPanel>(false);
    }
}
BENCHMARK(BM_OpenClosePanel);

void BM_DisplaceWindowAndGoBack(benchmark::State& state) {
    Fixture fixture;
    ViewMgr::Open<BenchWindowA>();
    for (auto _ : state) {
        ViewMgr::Open<BenchWindowB>();
        benchmark::DoNotOptimize(ViewMgr::Back(NavigationState::None));
    }
}
BENCHMARK(BM_DisplaceWindowAndGoBack);

void BM_IsOpen(benchmark::State& state) {
    Fixture fixture;
    ViewMgr::Open<BenchPanel>();
    for (auto _ : state) {
        // The panel is open throughout, so this times the query for an open view; using the result
        // keeps the call from being optimised away.
        benchmark::DoNotOptimize(ViewMgr::IsOpen<BenchPanel>());
    }
}
BENCHMARK(BM_IsOpen);

}  // namespace

BENCHMARK_MAIN();
