#include "play/PlayComponents.h"

#include "engine/core/RectTransform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/BoardCues.h"
#include "play/CellComponents.h"
#include "play/DropPreview.h"
#include "play/GameView.h"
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
                                            if (Engine::Node* area = s.NodeRef("deleteArea")) {
                                                view.deleteArea = &area->Transform();
                                            }
                                            view.block = s.NodeRef("block");
                                            view.message = s.ComponentRef<Engine::Text>("message");
                                            view.preview = s.ComponentRef<DropPreview>("preview");
                                            view.deleteLight = s.NodeRef("deleteLight");
                                            view.cues = s.ComponentRef<BoardCues>("cues");
                                            view.successDelay = s.Float("successDelay", 0);
                                            view.levelIndex = s.Int("levelIndex", 0);
                                            view.equationIndex = s.Int("equationIndex", 0);
                                        });
    Toolkit::UI::RegisterView<TopView>(registry,
                                       [](TopView& view, const Engine::TemplateSettings& s) {
                                           view.level = s.ComponentRef<Engine::Text>("level");
                                           view.step = s.ComponentRef<Engine::Text>("step");
                                           view.intro = s.ComponentRef<Engine::Text>("intro");
                                           view.help = s.ComponentRef<Engine::Button>("help");
                                           view.replay = s.ComponentRef<Engine::Button>("replay");
                                           view.audio = s.ComponentRef<Engine::Button>("audio");
                                       });
    Toolkit::UI::RegisterView<SelectView>(
        registry, [](SelectView& view, const Engine::TemplateSettings& s) {
            view.panel = s.NodeRef("panel");
            view.template_ = s.NodeRef("template");
            view.matchTemplate = s.NodeRef("matchTemplate");
            view.candidateTemplate = s.NodeRef("candidateTemplate");
        });
}
