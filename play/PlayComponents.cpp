/*
 * Connects the play screen's component types to the template settings that fill them. Each
 * registration pairs a type with a lambda that reads settings by key and stores them in the
 * component's public fields. The cell components are registered through their own function, views
 * go through RegisterView, and the other types are registered under an explicit name. The keys are
 * plain strings that the compiler cannot check against the fields or the templates, so a renamed
 * key has to change in both places.
 */
#include "play/PlayComponents.h"

#include "engine/core/RectTransform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Loupe.h"
#include "engine/ui/Text.h"
#include "play/BoardCues.h"
#include "play/CellComponents.h"
#include "play/DropPreview.h"
#include "play/GameView.h"
#include "play/GlyphChart.h"
#include "play/HeldMatchLoupe.h"
#include "play/KeyboardPlay.h"
#include "play/LevelListView.h"
#include "play/MatchHint.h"
#include "play/ScrollArea.h"
#include "play/SelectView.h"
#include "play/TopView.h"
#include "views/ViewComponents.h"

void RegisterPlayComponents(Engine::ComponentRegistry& registry) {
    RegisterCellComponents(registry);
    Toolkit::UI::RegisterView<GameView>(registry,
                                        [](GameView& view, const Engine::TemplateSettings& s) {
                                            view.textAsset = s.Text("textAsset");
                                            view.cells = s.NodeRef("cells");
                                            view.matchCell = s.TemplateRef("matchCell");
                                            view.dragArea = s.NodeRef("dragArea");
                                            // The template names a node, but the field holds that
                                            // node's rectangle. Transform may only be called on a
                                            // node that exists, so without one the field keeps the
                                            // value it had.
                                            if (Engine::Node* area = s.NodeRef("deleteArea")) {
                                                view.deleteArea = &area->Transform();
                                            }
                                            view.block = s.NodeRef("block");
                                            view.message = s.ComponentRef<Engine::Text>("message");
                                            view.preview = s.ComponentRef<DropPreview>("preview");
                                            view.deleteLight = s.NodeRef("deleteLight");
                                            view.cues = s.ComponentRef<BoardCues>("cues");
                                            // Both indices fall back to 0, the first entry, when
                                            // the template gives none.
                                            view.levelIndex = s.Int("levelIndex", 0);
                                            view.equationIndex = s.Int("equationIndex", 0);
                                        });
    registry.Register<HeldMatchLoupe>("HeldMatchLoupe",
                                      [](HeldMatchLoupe& loupe, const Engine::TemplateSettings& s) {
                                          loupe.loupe = s.ComponentRef<Engine::Loupe>("loupe");
                                          // The field's present value is passed as the fallback,
                                          // so the default stays in the class alone and a template
                                          // only names what it wants to change. The margin below
                                          // and the wheelStep of ScrollArea work the same way.
                                          loupe.clearance = s.Float("clearance", loupe.clearance);
                                          loupe.margin = s.Float("margin", loupe.margin);
                                      });
    registry.Register<MatchHint>("MatchHint",
                                 [](MatchHint& hint, const Engine::TemplateSettings& s) {
                                     // Only references are read for the hint. The values
                                     // noticeSeconds, ghostOpacity and glides are not taken from
                                     // the settings, so they stay at the 2.5, 0.55 and 3 of the
                                     // class here. Without a ghostLayer, MatchHint::Show does no
                                     // more than hide; a missing notice is merely not shown.
                                     hint.ghostLayer = s.NodeRef("ghostLayer");
                                     hint.notice = s.NodeRef("notice");
                                     hint.tooLargeNotice = s.NodeRef("tooLargeNotice");
                                     // Without this target a hint to delete a match still shows
                                     // its ghost, but the ghost has nowhere to glide and stays
                                     // over the match.
                                     if (Engine::Node* target = s.NodeRef("deleteTarget")) {
                                         hint.deleteTarget = &target->Transform();
                                     }
                                 });
    registry.Register<GlyphChart>(
        "GlyphChart", [](GlyphChart& chart, const Engine::TemplateSettings& s) {
            chart.matchCell = s.TemplateRef("matchCell");
            // The two settings are parallel lists: the first text belongs to the first node, and
            // so on. Reordering one in a template means reordering the other.
            const std::vector<Engine::Node*> nodes = s.NodeRefs("rows");
            const std::vector<std::string> texts = s.Strings("characters");
            // The loop below counts nodes but also indexes texts, so the lengths have to agree:
            // with 3 nodes and 2 texts, texts[2] would lie past the end. Surplus texts would go
            // unused without a word, and this check catches those too.
            if (nodes.size() != texts.size()) {
                s.Fail("characters", "one text for each of the rows");
            }
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                chart.rows.push_back({nodes[i], texts[i]});
            }
        });
    registry.Register<KeyboardPlay>("KeyboardPlay",
                                    [](KeyboardPlay& keys, const Engine::TemplateSettings& s) {
                                        keys.cursor = s.NodeRef("cursor");
                                    });
    Toolkit::UI::RegisterView<TopView>(registry,
                                       [](TopView& view, const Engine::TemplateSettings& s) {
                                           view.level = s.ComponentRef<Engine::Text>("level");
                                           view.levels = s.ComponentRef<Engine::Button>("levels");
                                           view.step = s.ComponentRef<Engine::Text>("step");
                                           view.intro = s.ComponentRef<Engine::Text>("intro");
                                           view.help = s.ComponentRef<Engine::Button>("help");
                                           view.replay = s.ComponentRef<Engine::Button>("replay");
                                           view.audio = s.ComponentRef<Engine::Button>("audio");
                                           view.hint = s.ComponentRef<Engine::Button>("hint");
                                           view.audioCross = s.NodeRef("audioCross");
                                           // The waves are a list of nodes, while the cross above
                                           // is a single one, hence NodeRefs here and NodeRef
                                           // there.
                                           view.audioWaves = s.NodeRefs("audioWaves");
                                       });
    registry.Register<ScrollArea>("ScrollArea",
                                  [](ScrollArea& area, const Engine::TemplateSettings& s) {
                                      // ScrollArea accepts a null content: its largest offset is
                                      // then 0 and no rows are switched on or off.
                                      area.content = s.NodeRef("content");
                                      area.wheelStep = s.Float("wheelStep", area.wheelStep);
                                  });
    Toolkit::UI::RegisterView<LevelListView>(
        registry, [](LevelListView& view, const Engine::TemplateSettings& s) {
            view.scroll = s.ComponentRef<ScrollArea>("scroll");
            // This reference is separate from the content that the ScrollArea reads from its own
            // settings. Setting one does not set the other, so a template has to give both.
            view.content = s.NodeRef("content");
            // Read with NodeRef, unlike the matchCell of GameView, which uses TemplateRef; the key
            // has to name a node.
            view.rowTemplate = s.NodeRef("rowTemplate");
            view.close = s.ComponentRef<Engine::Button>("close");
        });
    Toolkit::UI::RegisterView<SelectView>(
        registry, [](SelectView& view, const Engine::TemplateSettings& s) {
            view.panel = s.NodeRef("panel");
            // The field ends in an underscore because template is a reserved word in C++; the key
            // in the settings is spelled without it.
            view.template_ = s.NodeRef("template");
            view.matchTemplate = s.NodeRef("matchTemplate");
            view.candidateTemplate = s.NodeRef("candidateTemplate");
        });
}
