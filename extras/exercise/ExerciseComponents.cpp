/*
 * Teaches a template registry to build the sample views and set-ups, with reader functions that
 * copy template settings into those that have some. ExerciseRun calls the registration before it
 * builds its resources and instantiates templates.
 */
#include "extras/exercise/ExerciseComponents.h"

#include <string>

#include "extras/exercise/OpenDestroyTest.h"
#include "extras/exercise/SampleViews.h"
#include "extras/exercise/ViewTest.h"
#include "extras/exercise/WindowHistoryTest.h"
#include "views/ViewClass.h"
#include "views/ViewComponents.h"

namespace {

// Takes the registered name from the type itself, for set-ups that read no settings.
template <class T>
void RegisterSetUp(Engine::ComponentRegistry& registry) {
    registry.Register<T>(std::string(Toolkit::UI::ViewName<T>()));
}

void ReadLabel(SimpleWindowLabelView& view, const Engine::TemplateSettings& s) {
    view.tex = s.ComponentRef<Engine::Text>("tex");
}

void ReadWindowHistoryTest(WindowHistoryTest& test, const Engine::TemplateSettings& s) {
    // A template that leaves the setting out gets DestroyTest; any other spelling has to match
    // exactly or ends in Fail.
    const std::string routine = s.String("routine", "DestroyTest");
    if (routine == "DestroyTest") {
        test.routine = WindowHistoryTest::Sequence::DestroyTest;
    } else if (routine == "BackAllTest") {
        test.routine = WindowHistoryTest::Sequence::BackAllTest;
    } else if (routine == "BackExistOneTest") {
        test.routine = WindowHistoryTest::Sequence::BackExistOneTest;
    } else {
        s.Fail("routine", "expected DestroyTest, BackAllTest or BackExistOneTest");
    }
}

}  // namespace

void RegisterExerciseComponents(Engine::ComponentRegistry& registry) {
    using Toolkit::UI::RegisterView;
    RegisterView<NotExistView>(registry);
    RegisterView<OpenCloseCountView>(registry);
    RegisterView<SimpleView>(registry);
    RegisterView<SimpleAnimView>(registry);
    // One reader serves all three windows because it takes their common base, where the label
    // pointer lives.
    RegisterView<SimpleWindowAView>(registry, ReadLabel);
    RegisterView<SimpleWindowBView>(registry, ReadLabel);
    RegisterView<SimpleWindowCView>(registry, ReadLabel);
    RegisterView<SimpleWindowView>(registry,
                                   [](SimpleWindowView& view, const Engine::TemplateSettings& s) {
                                       // The current member value is the fallback, so a template
                                       // without myName keeps "SimpleWindowView".
                                       view.myName = s.String("myName", view.myName);
                                   });
    RegisterView<OpenWithDataView>(registry);

    RegisterSetUp<NotExistViewTest>(registry);
    RegisterSetUp<OpenWithDataViewButNoPassDataVTest>(registry);
    RegisterSetUp<OpenWithDataViewTest>(registry);
    RegisterSetUp<SimpleWindowViewTest>(registry);
    RegisterSetUp<OpenCloseSimpleViewTest>(registry);
    RegisterSetUp<OpenCloseSimpleAnimViewTest>(registry);
    RegisterSetUp<OpenCloseCountViewTest>(registry);
    RegisterSetUp<QuickOpenCloseSimpleViewTest>(registry);
    RegisterSetUp<QuickOpenCloseSimpleAnimViewTest>(registry);
    RegisterSetUp<OpenDestroyTest>(registry);
    // Registered once for all its sequences: the routine setting picks which one runs, so a new
    // sequence needs a branch in the reader, not another type.
    registry.Register<WindowHistoryTest>("WindowHistoryTest", ReadWindowHistoryTest);
}
