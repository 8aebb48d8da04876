/*
 * Ties the component names that templates use to the C++ types behind them, so a row can be
 * assembled from template data. Each registration gives a name and, where the type has settings, a
 * function that copies them from the template into the component's fields. Those functions capture
 * nothing and work only on the component and settings passed to them.
 */
#include "play/CellComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "play/BoardCues.h"
#include "play/Draggable.h"
#include "play/DropPreview.h"
#include "play/ItemDrag.h"
#include "play/MatchCell.h"
#include "play/MatchHitArea.h"
#include "play/MatchHover.h"
#include "play/RowLayout.h"
#include "play/UIHoverActive.h"

void RegisterCellComponents(Engine::ComponentRegistry& registry) {
    // GameView looks for this component on each cell it instantiates and throws a logic_error when
    // the cell template lacks it.
    registry.Register<MatchCell>("MatchCell",
                                 [](MatchCell& cell, const Engine::TemplateSettings& s) {
                                     cell.matchTemplate = s.TemplateRef("matchTemplate");
                                 });
    // Registered without a settings function, so a template can set nothing on it here.
    registry.Register<ItemDrag>("ItemDrag");
    registry.Register<BoardCues>("BoardCues",
                                 [](BoardCues& cues, const Engine::TemplateSettings& s) {
                                     cues.wrongFlash = s.ComponentRef<Engine::Image>("wrongFlash");
                                     cues.rightGlow = s.ComponentRef<Engine::Image>("rightGlow");
                                     cues.row = s.NodeRef("row");
                                     cues.sparks = s.NodeRef("sparks");
                                     // Unlike the references above, the colour has a fallback:
                                     // passing the field's current value keeps the class's own
                                     // default when the template leaves it out.
                                     cues.sparkColor = s.Color("sparkColor", cues.sparkColor);
                                 });
    registry.Register<Draggable>("Draggable");
    registry.Register<MatchHover>("MatchHover",
                                  [](MatchHover& hover, const Engine::TemplateSettings& s) {
                                      hover.scale = s.Float("scale", hover.scale);
                                      hover.touchScale = s.Float("touchScale", hover.touchScale);
                                  });
    registry.Register<MatchHitArea>("MatchHitArea",
                                    [](MatchHitArea& area, const Engine::TemplateSettings& s) {
                                        area.margin = s.Vector2("margin", area.margin);
                                    });
    registry.Register<DropPreview>(
        "DropPreview", [](DropPreview& preview, const Engine::TemplateSettings& s) {
            // The fallbacks are the initialisers in DropPreview, so a default is changed there and
            // not here; ghostAlpha, for one, stays 0.55 unless set.
            preview.outlineColor = s.Color("outlineColor", preview.outlineColor);
            preview.takenColor = s.Color("takenColor", preview.takenColor);
            preview.ringColor = s.Color("ringColor", preview.ringColor);
            preview.ghostAlpha = s.Float("ghostAlpha", preview.ghostAlpha);
            preview.lineWidth = s.Float("lineWidth", preview.lineWidth);
        });
    registry.Register<UIHoverActive>("UIHoverActive",
                                     [](UIHoverActive& hover, const Engine::TemplateSettings& s) {
                                         hover.active = s.NodeRef("active");
                                     });
    registry.Register<RowLayout>("RowLayout",
                                 [](RowLayout& layout, const Engine::TemplateSettings& s) {
                                     // Fallbacks in this block are literals, so a default changed
                                     // in RowLayout itself would not reach a row built from a
                                     // template.
                                     layout.spacing = s.Float("spacing", 0);
                                     layout.maxScale = s.Float("maxScale", 1);
                                     // Negated instead of written as "< 1" so that NaN, which
                                     // fails every comparison, is rejected too; 0.5 is refused,
                                     // while the fallback of 1 passes.
                                     if (!(layout.maxScale >= 1)) {
                                         s.Fail("maxScale", "must be at least 1");
                                     }
                                     layout.maxLines = s.Int("maxLines", 1);
                                     // An integer has no NaN, so the plain comparison is enough: 0
                                     // and negatives are refused, 1 is the smallest accepted.
                                     if (layout.maxLines < 1) {
                                         s.Fail("maxLines", "must be at least 1");
                                     }
                                     layout.lineSpacing = s.Float("lineSpacing", 0);
                                 });
}
