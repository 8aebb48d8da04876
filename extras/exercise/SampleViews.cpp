/*
 * Labels a window with its own class name, skipping a null label.
 */
#include "extras/exercise/SampleViews.h"

#include "views/ViewClass.h"

void SimpleWindowLabelView::OnOpen() {
    if (tex != nullptr) {
        tex->SetText(std::string(Toolkit::UI::ViewClass::Of(*this).name));
    }
}
