/*
 * Plays one of three fixed sequences of window opens and Back calls against ViewMgr. Start
 * launches Run, which picks the sequence by the routine field and awaits it between Begin and End.
 */
#include "extras/exercise/WindowHistoryTest.h"

#include "extras/exercise/SampleViews.h"
#include "views/ViewMgr.h"

using Toolkit::UI::NavigationState;
using Toolkit::UI::ViewMgr;

void WindowHistoryTest::Start() {
    StartRoutine(Run());
}

Engine::Routine WindowHistoryTest::Run() {
    Begin();
    // There is no default: a value outside the three cases goes straight to End.
    switch (routine) {
        case Sequence::BackAllTest:
            co_await BackAllTest();
            break;
        case Sequence::BackExistOneTest:
            co_await BackExistOneTest();
            break;
        case Sequence::DestroyTest:
            co_await DestroyTest();
            break;
    }
    End();
}

Engine::Routine WindowHistoryTest::BackAllTest() {
    ViewMgr::Open<SimpleWindowAView>();
    co_await Engine::Seconds(1);
    ViewMgr::Open<SimpleWindowBView>();
    co_await Engine::Seconds(1);
    ViewMgr::Open<SimpleWindowCView>();
    co_await Engine::Seconds(1);
    ViewMgr::Back(NavigationState::None);
    co_await Engine::Seconds(1);
    ViewMgr::Back(NavigationState::None);
    co_await Engine::Seconds(1);
    // No wait follows the last Back, so Run goes on to End without a pause.
    ViewMgr::Back(NavigationState::None);
}

Engine::Routine WindowHistoryTest::BackExistOneTest() {
    ViewMgr::Open<SimpleWindowAView>();
    co_await Engine::Seconds(1);
    ViewMgr::Open<SimpleWindowBView>();
    co_await Engine::Seconds(1);
    ViewMgr::Open<SimpleWindowCView>();
    co_await Engine::Seconds(1);
    ViewMgr::Back(NavigationState::None);
    co_await Engine::Seconds(1);
    ViewMgr::Back(NavigationState::None);
    co_await Engine::Seconds(1);
    // The one difference from BackAllTest: the third Back passes KeepOne instead of None.
    ViewMgr::Back(NavigationState::KeepOne);
}

Engine::Routine WindowHistoryTest::DestroyTest() {
    ViewMgr::Open<SimpleWindowAView>();
    co_await Engine::Seconds(1);
    ViewMgr::Open<SimpleWindowBView>();
    co_await Engine::Seconds(1);
    // No wait separates this close from the next open, so C is requested before another frame has
    // passed.
    ViewMgr::Close<SimpleWindowBView>(true);
    ViewMgr::Open<SimpleWindowCView>();
    co_await Engine::Seconds(1);
    ViewMgr::Back(NavigationState::None);
    co_await Engine::Seconds(1);
    // Three opens less one close make two, yet three Backs follow; the last two both pass KeepOne.
    ViewMgr::Back(NavigationState::KeepOne);
    co_await Engine::Seconds(1);
    ViewMgr::Back(NavigationState::KeepOne);
}
