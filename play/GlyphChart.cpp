/*
 * On start, turns each row's text into cells under that row's node: every character is looked up
 * for its match code, and a cell made from the template is set to that code. The row's layout runs
 * once, after its last cell exists.
 */
#include "play/GlyphChart.h"

#include "engine/core/Node.h"
#include "engine/log/Console.h"
#include "engine/resources/Template.h"
#include "engine/ui/OpacityGroup.h"
#include "play/MatchCell.h"
#include "play/RowLayout.h"
#include "rules/Calculator.h"

void GlyphChart::Start() {
    if (!matchCell) {
        Engine::Console::Error("GlyphChart: no cell template");
        return;
    }
    // A picture, not a board: its matches cannot be picked up.
    Engine::OpacityGroup* group = GetNode().GetComponent<Engine::OpacityGroup>();
    if (!group) {
        group = &GetNode().AddComponent<Engine::OpacityGroup>();
    }
    group->SetBlocksRaycasts(false);
    for (const Row& row : rows) {
        if (!row.node) {
            continue;
        }
        for (const char c : row.characters) {
            const MatchValue* glyph = nullptr;
            try {
                // The lookup throws for a character it doesn't know. Catching that inside the loop
                // drops just this character, and the rest of the row is still built.
                glyph = &Calculator::GetValue(c);
            } catch (const std::out_of_range&) {
                Engine::Console::Error("GlyphChart: '{0}' is no equation character",
                                       std::string(1, c));
                continue;
            }
            Engine::Node& node = matchCell->Instantiate(GetScene(), row.node);
            node.SetName(std::string("Glyph ") + c);
            // A node without a MatchCell stays in the row but isn't counted.
            if (auto* cell = node.GetComponent<MatchCell>()) {
                cell->SetCode(glyph->code());
                ++made;
            }
        }
        if (auto* layout = row.node->GetComponent<RowLayout>()) {
            layout->Arrange();
        }
    }
}
