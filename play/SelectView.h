#pragma once

#include "play/SelectData.h"
#include "views/View.h"

// The picker: one option per candidate position, each showing the whole cell as it would read
// with the match there (its standing matches, the candidate marked, and the character it makes
// in the option's "Label"), drawn in the option's child "Cell". Pressing an option chooses it
// and closes the picker; there is no cancel.
class SelectView final : public Toolkit::UI::View<SelectData> {
public:
    // Holds the options; everything under it goes when the picker closes.
    Engine::Node* panel = nullptr;
    // One option (with a button), kept hidden outside `panel` and copied per candidate.
    Engine::Node* template_ = nullptr;
    // One match as drawn inside an option.
    Engine::Node* matchTemplate = nullptr;
    // The candidate's match, marked (optional: matchTemplate otherwise).
    Engine::Node* candidateTemplate = nullptr;

protected:
    void OnOpen() override;
    void OnClose() override;
};
