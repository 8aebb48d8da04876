/*
 * Builds the world each view test runs in: a component registry, templates written as JSON
 * strings, a scene and the installed services. A test calls MakeManager, opens views through the
 * manager, steps time with Frames or Seconds, and then reads the outcome from probe counters, the
 * shared journal, Loaded and HistoryNames. The constructor registers the view classes first and
 * then adds the templates under "UI/", so a class and its template are matched by name. The
 * journal is the one piece of state that outlives a fixture, which is why the constructor empties
 * it.
 */
#pragma once

// A headless scene with a view manager, templates held in memory and a few probe views that
// record their hooks. Frames are stepped by hand at 10 ms, so a 0.25 s fade is 25 frames.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FileSource.h"
#include "engine/resources/MemoryFileSource.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/CurrentServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "views/SimpleFadeTransition.h"
#include "views/View.h"
#include "views/ViewComponents.h"
#include "views/ViewMgr.h"

namespace ViewTesting {

using Toolkit::UI::IView;
using Toolkit::UI::View;
using Toolkit::UI::ViewState;

// What the probes did, in order: "FadePanel.OnOpen", "callback FadePanel", ...
inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object for the whole program, so probes and tests
    // compiled in different source files write to the same list.
    static std::vector<std::string> journal;
    return journal;
}

// A view that counts its hooks and writes them to the journal.
class Probe : public View<> {
public:
    // The counters belong to one instance, so a view that is destroyed and loaded again starts
    // from zero, while the journal keeps the lines of both instances.
    int awakeCount = 0;
    int prepareCount = 0;
    int openCount = 0;
    int closeCount = 0;

protected:
    void OnAwake() override { Note("OnAwake", awakeCount); }
    void OnPrepareOpen() override { Note("OnPrepareOpen", prepareCount); }
    void OnOpen() override { Note("OnOpen", openCount); }
    void OnClose() override { Note("OnClose", closeCount); }

private:
    // Takes the counter by reference so that one helper serves the four hooks. The name comes from
    // the object's own view class, so the probes need no code of their own.
    void Note(std::string_view hook, int& count) {
        ++count;
        Journal().push_back(std::string(Toolkit::UI::ViewClass::Of(*this).name) + "." +
                            std::string(hook));
    }
};

// Probe views; each template below names its kind and settings.
class FadePanel final : public Probe {};
class PlainPanel final : public Probe {};
class SleepyPanel final : public Probe {};  // stored inactive
class PanelP1 final : public Probe {};
class PanelP3 final : public Probe {};
class PanelP5 final : public Probe {};
class WindowA final : public Probe {};
class WindowB final : public Probe {};
class WindowC final : public Probe {};
class PlainWindow final : public Probe {};
class StubbornWindow final : public Probe {};  // closeWhenOtherOpened false
class PatientWindow final : public Probe {};   // AfterPreviousClosed
class BeneathWindow final : public Probe {};   // alwaysOnTop false
class FadePopup final : public Probe {};
class BadKindView final : public Probe {};    // viewType 9
class BadShowWindow final : public Probe {};  // show 7
// Registered like the others but given no file by the constructor, so a test can ask for a class
// whose template cannot be found.
class MissingView final : public Probe {};    // no template
class MisnamedView final : public Probe {};   // its template carries a FadePanel
class ClickPanel final : public Probe {};     // a full-screen button

struct NoteData final : Toolkit::UI::IViewData {
    std::string text;
    explicit NoteData(std::string t = {}) : text(std::move(t)) {}
};

// A view of a data class: records the data each hook saw.
class NoteView final : public View<NoteData> {
public:
    // Stays empty until the hook runs. A hook that runs without data writes "(none)", so the two
    // cases can be told apart. This view is not a Probe and leaves nothing in the journal.
    std::string seenAtPrepare;
    std::string seenAtOpen;

protected:
    void OnPrepareOpen() override { seenAtPrepare = Data() ? Data()->text : "(none)"; }
    void OnOpen() override { seenAtOpen = Data() ? Data()->text : "(none)"; }
};

// A window whose data class is IViewData itself, the one kind of view Back hands its recorded
// data to.
class AnyDataWindow final : public View<Toolkit::UI::IViewData> {};

// Records the views its callback was called with.
struct Recorder {
    // Plain pointers without ownership, meant for comparing identity; a view may be gone by the
    // time a test looks at them.
    std::vector<const IView<>*> seen;
    void Called(IView<>& view) {
        seen.push_back(&view);
        Journal().push_back("callback " + std::string(Toolkit::UI::ViewClass::Of(view).name));
    }
    // Throws before recording anything, so neither seen nor the journal shows the call.
    void Throws(IView<>&) { throw std::runtime_error("callback failed"); }
};

// A full-screen view template: `settings` are extra members of the view component, `fade`
// adds a SimpleFadeTransition on the view's own object.
inline std::string ViewTemplate(std::string_view type, std::string_view settings, bool fade,
                                bool active = true, std::string_view rect = {}) {
    // The JSON is joined as plain text and nothing is escaped. The settings must therefore be
    // well-formed members without outer braces or a leading comma, such as "viewType": "Window".
    std::string json = "{\"active\": " + std::string(active ? "true" : "false") + ", \"rect\": ";
    // With no rect given, the anchors span the parent and sizeDelta adds nothing, so the view
    // fills whatever it is placed in.
    json += rect.empty() ? R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})"
                         : std::string(rect);
    json += ", \"components\": [";
    if (fade) {
        json += R"({"type": "SimpleFadeTransition"}, )";
    }
    json += "{\"type\": \"" + std::string(type) + "\"";
    // The transition is a reference by path, and "." points at the object that received the
    // SimpleFadeTransition just above. Both parts hang on the same flag, so the reference is not
    // written without its target.
    if (fade) {
        json += R"(, "viewTransition": ".")";
    }
    // For PanelP3 the finished list is [{"type": "PanelP3", "panelProperty": {"priority": 3}}];
    // with empty settings the comma is left out too, as a trailing one would not parse.
    if (!settings.empty()) {
        json += ", " + std::string(settings);
    }
    json += "}]}";
    return json;
}

// The values of windowBlock and popupBlock repeat the names of the two children, so renaming a
// child means changing both places.
inline constexpr const char* kManagerTemplate = R"({
  "name": "ViewRoot",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "ViewMgr", "windowBlock": "WindowBlock", "popupBlock": "PopupBlock"}],
  "children": [
    {"name": "WindowBlock", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Empty4Raycast", "color": [0, 0, 0, 0.5]}]},
    {"name": "PopupBlock", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Empty4Raycast"}]}
  ]
})";

// GoogleTest makes a new fixture for each test, so registry, files and scene start fresh. The
// constructor makes no manager: a test calls MakeManager itself, and can add or replace templates
// before that.
class ViewSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.01f;

    ViewSceneFixture() {
        Journal().clear();
        Engine::ComponentRegistry::RegisterEngineTypes(registry);
        Toolkit::UI::RegisterViewComponents(registry);
        using Toolkit::UI::RegisterView;
        RegisterView<FadePanel>(registry);
        RegisterView<PlainPanel>(registry);
        RegisterView<SleepyPanel>(registry);
        RegisterView<PanelP1>(registry);
        RegisterView<PanelP3>(registry);
        RegisterView<PanelP5>(registry);
        RegisterView<WindowA>(registry);
        RegisterView<WindowB>(registry);
        RegisterView<WindowC>(registry);
        RegisterView<PlainWindow>(registry);
        RegisterView<StubbornWindow>(registry);
        RegisterView<PatientWindow>(registry);
        RegisterView<BeneathWindow>(registry);
        RegisterView<FadePopup>(registry);
        RegisterView<BadKindView>(registry);
        RegisterView<BadShowWindow>(registry);
        RegisterView<MissingView>(registry);
        RegisterView<MisnamedView>(registry);
        RegisterView<ClickPanel>(registry);
        RegisterView<NoteView>(registry);
        RegisterView<AnyDataWindow>(registry);

        files = std::make_shared<Engine::MemoryFileSource>();
        files->Add("UI/ViewRoot.json", kManagerTemplate);
        Add("FadePanel", ViewTemplate("FadePanel", "", true));
        Add("PlainPanel", ViewTemplate("PlainPanel", "", false));
        Add("SleepyPanel", ViewTemplate("SleepyPanel", "", true, false));
        Add("PanelP1", ViewTemplate("PanelP1", R"("panelProperty": {"priority": 1})", false));
        Add("PanelP3", ViewTemplate("PanelP3", R"("panelProperty": {"priority": 3})", false));
        Add("PanelP5", ViewTemplate("PanelP5", R"("panelProperty": {"priority": 5})", false));
        Add("WindowA", ViewTemplate("WindowA", R"("viewType": "Window")", true));
        Add("WindowB", ViewTemplate("WindowB", R"("viewType": "Window")", true));
        Add("WindowC", ViewTemplate("WindowC", R"("viewType": "Window")", true));
        Add("PlainWindow", ViewTemplate("PlainWindow", R"("viewType": "Window")", false));
        // The kind is written as a number here and as a name in the other windows, so loading this
        // template also covers the numeric form.
        Add("StubbornWindow",
            ViewTemplate("StubbornWindow",
                         R"("viewType": 1, "windowProperty": {"closeWhenOtherOpened": false})",
                         true));
        Add("PatientWindow",
            ViewTemplate(
                "PatientWindow",
                R"("viewType": "Window", "windowProperty": {"show": "AfterPreviousClosed"})",
                true));
        Add("BeneathWindow",
            ViewTemplate("BeneathWindow",
                         R"("viewType": "Window", "windowProperty": {"alwaysOnTop": false})",
                         true));
        // A small popup in the top-left corner, so a press at the centre misses it.
        Add("FadePopup", ViewTemplate("FadePopup", R"("viewType": "Popup")", true, true,
                                      R"({"anchorMin": [0, 1], "anchorMax": [0, 1],
                                          "pivot": [0, 1], "sizeDelta": [200, 200]})"));
        Add("BadKindView", ViewTemplate("BadKindView", R"("viewType": 9)", false));
        Add("BadShowWindow",
            ViewTemplate("BadShowWindow", R"("viewType": "Window", "windowProperty": {"show": 7})",
                         true));
        // The file carries the name of one class and the component of another, which gives tests a
        // template that loads but lacks the view asked for.
        Add("MisnamedView", ViewTemplate("FadePanel", "", true));
        // Written out by hand because ViewTemplate can add no component besides the fade and the
        // view, and this one needs an Image and a Button as well.
        Add("ClickPanel",
            R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                              "components": [{"type": "Image"}, {"type": "Button"},
                                             {"type": "ClickPanel"}]})");
        Add("NoteView", ViewTemplate("NoteView", "", true));
        Add("AnyDataWindow", ViewTemplate("AnyDataWindow", R"("viewType": "Window")", true));

        resources = std::make_unique<Engine::Resources>(files, registry);
        // Installs a plain pointer; the unique_ptr member remains the owner, so it must outlive
        // the installed service.
        services.Install<Engine::Resources>(resources.get());
        scene.SetScreenSize({1080, 1920});
        // Both calls are made for their effect on the scene, and the results are dropped.
        Engine::EventSystem::Of(scene);
        Engine::Canvas::Of(scene);
    }

    // Files are stored with folder and extension, while Instantiate is given the path without
    // ".json", as in "UI/ViewRoot".
    void Add(const std::string& name, const std::string& json) {
        files->Add("UI/" + name + ".json", json);
    }

    // Makes the manager object (the manager registers itself as it wakes).
    Toolkit::UI::ViewMgr& MakeManager() {
        // The returned reference relies on the template putting ViewMgr on the root object itself,
        // not on a child.
        Engine::Node* root = resources->Instantiate("UI/ViewRoot", scene);
        return *root->GetComponent<Toolkit::UI::ViewMgr>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(kFrame);
        }
    }
    // Rounds to the nearest frame, because a float quotient can land just under a whole number and
    // a plain cast would then lose a frame. 0.5 s gives 50 frames, and 0.004 s gives none.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // The loaded view of class T, or nullptr.
    template <class T>
    T* Loaded() const {
        // Works before MakeManager too: without a current manager the answer is nullptr, the same
        // as for a view that is not loaded.
        Toolkit::UI::ViewMgr* manager = Toolkit::UI::ViewMgr::Current();
        IView<>* view = nullptr;
        if (!manager || !manager->Loader().Exist(Toolkit::UI::ViewClass::Of<T>(), view)) {
            return nullptr;
        }
        // The loader hands out the interface, and the cast gives back the concrete class, or
        // nullptr if the object is of another one.
        return dynamic_cast<T*>(view);
    }

    // The names of the history's views, bottom to top.
    static std::vector<std::string> HistoryNames() {
        std::vector<std::string> names;
        // Needs a current manager, as do the two block checks below. An entry whose view no longer
        // exists still gets a place in the list, so positions and length match the history.
        for (const auto& entry : Toolkit::UI::ViewMgr::Current()->History().Entries()) {
            names.push_back(entry.view
                                ? std::string(Toolkit::UI::ViewClass::Of(*entry.view.Get()).name)
                                : "(gone)");
        }
        return names;
    }

    bool WindowBlockActive() const {
        // Reads the block's own flag, whatever the state of its parents.
        return Toolkit::UI::ViewMgr::Current()->Layers().WindowBlock()->ActiveSelf();
    }
    bool PopupBlockActive() const {
        return Toolkit::UI::ViewMgr::Current()->Layers().PopupBlock()->ActiveSelf();
    }

    // Members are destroyed in reverse order, so the log, declared first, goes last and spans the
    // whole life of the others. Keep this order when adding a member.
    Engine::LogCapture log;
    Engine::ComponentRegistry registry;
    std::shared_ptr<Engine::MemoryFileSource> files;
    std::unique_ptr<Engine::Resources> resources;
    Engine::Scene scene;
    Engine::CurrentServices services;  // put back before the scene goes, as ever
};

}  // namespace ViewTesting
