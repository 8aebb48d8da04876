/*
 * Reopens a view straight after a destroying close; End follows at once, leaving remaining work to
 * Run's settling frames.
 */
#include "extras/exercise/OpenDestroyTest.h"

#include "extras/exercise/SampleViews.h"
#include "views/ViewMgr.h"

using Toolkit::UI::ViewMgr;

void OpenDestroyTest::Start() {
    Begin();
    ViewMgr::Open<SimpleWindowAView>();
    ViewMgr::Close<SimpleWindowAView>(true);
    ViewMgr::Open<SimpleWindowAView>();
    End();
}
