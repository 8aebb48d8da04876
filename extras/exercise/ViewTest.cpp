/*
 * Runs short scripts of ViewMgr calls, one per test class, as coroutines. OnEnable only starts
 * StartTest, which awaits the derived class's Test between Begin and End; each Test opens or
 * closes sample views by type and waits for frames or seconds to pass. The scripts compare no
 * results themselves.
 */
#include "extras/exercise/ViewTest.h"

#include <memory>

#include "extras/exercise/SampleViews.h"
#include "views/ViewMgr.h"

using Toolkit::UI::ViewMgr;

void ViewTest::OnEnable() {
    StartRoutine(StartTest());
}

Engine::Routine ViewTest::StartTest() {
    Begin();
    co_await Engine::EndOfFrame();
    // Awaited, so End is called only once the last wait inside Test is over.
    co_await Test();
    End();
}

Engine::Routine NotExistViewTest::Test() {
    ViewMgr::Open<NotExistView>();
    co_await Engine::NextFrame();
}

Engine::Routine OpenWithDataViewButNoPassDataVTest::Test() {
    ViewMgr::Open<OpenWithDataView>();
    co_await Engine::NextFrame();
}

Engine::Routine OpenWithDataViewTest::Test() {
    // The second template argument names the data type; a default-made OpenWithData goes along
    // with the call.
    ViewMgr::Open<OpenWithDataView, OpenWithData>(std::make_shared<OpenWithData>());
    co_await Engine::NextFrame();
}

Engine::Routine SimpleWindowViewTest::Test() {
    ViewMgr::Open<SimpleWindowView>();
    co_await Engine::NextFrame();
}

Engine::Routine OpenCloseSimpleViewTest::Test() {
    ViewMgr::Open<SimpleView>();
    co_await Engine::Seconds(1);
    ViewMgr::Close<SimpleView>(false);
}

Engine::Routine OpenCloseSimpleAnimViewTest::Test() {
    ViewMgr::Open<SimpleAnimView>();
    co_await Engine::Seconds(2);
    ViewMgr::Close<SimpleAnimView>(false);
}

// Opens outnumber closes by one, 4 against 3. Neither loop waits, so each batch reaches ViewMgr in
// one go, half a second apart.
Engine::Routine OpenCloseCountViewTest::Test() {
    for (int i = 0; i < 4; ++i) {
        ViewMgr::Open<OpenCloseCountView>();
    }
    co_await Engine::Seconds(0.5);
    for (int i = 0; i < 3; ++i) {
        ViewMgr::Close<OpenCloseCountView>(false);
    }
    co_await Engine::Seconds(0.5);
}

Engine::Routine QuickOpenCloseSimpleViewTest::Test() {
    for (int i = 0; i < 10; ++i) {
        ViewMgr::Open<SimpleView>();
        co_await Engine::NextFrame();
    }
    for (int i = 0; i < 10; ++i) {
        ViewMgr::Close<SimpleView>(false);
        co_await Engine::NextFrame();
    }
    // Unlike the loops above, no frame passes between the open and its close.
    for (int i = 0; i < 10; ++i) {
        ViewMgr::Open<SimpleView>();
        ViewMgr::Close<SimpleView>(false);
        co_await Engine::NextFrame();
    }
}

Engine::Routine QuickOpenCloseSimpleAnimViewTest::Test() {
    for (int i = 0; i < 10; ++i) {
        ViewMgr::Open<SimpleAnimView>();
        co_await Engine::NextFrame();
    }
    for (int i = 0; i < 10; ++i) {
        ViewMgr::Close<SimpleAnimView>(false);
        co_await Engine::NextFrame();
    }
    // Each round ends on an open: over the whole test 10 + 20 opens stand against 10 + 10 closes.
    for (int i = 0; i < 10; ++i) {
        ViewMgr::Open<SimpleAnimView>();
        ViewMgr::Close<SimpleAnimView>(false);
        ViewMgr::Open<SimpleAnimView>();
        co_await Engine::NextFrame();
    }
}
