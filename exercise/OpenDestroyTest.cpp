/*
 * Opens, closes and reopens the same view type between Begin and End, exercising a reopen after a
 * close.
 */
#include "exercise/OpenDestroyTest.h"

#include "exercise/SampleViews.h"
#include "views/ViewMgr.h"

using Toolkit::UI::ViewMgr;

void OpenDestroyTest::Start() {
    Begin();
    ViewMgr::Open<SimpleWindowAView>();
    ViewMgr::Close<SimpleWindowAView>(true);
    ViewMgr::Open<SimpleWindowAView>();
    End();
}
