/*
 * Replaces the label's words on waking, if there are touch words, a touch device and a label.
 */
#include "game/TouchText.h"

#include "engine/core/Node.h"
#include "engine/ui/Platform.h"
#include "engine/ui/Text.h"

void TouchText::Awake() {
    if (touch.empty() || !Engine::Platform::Input().touch) {
        return;
    }
    if (auto* label = GetNode().GetComponent<Engine::Text>()) {
        label->SetText(touch);
    }
}
