#pragma once

#include <array>
#include <unordered_set>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "views/IView.h"
#include "views/ViewType.h"

namespace Toolkit::UI {

// One layer root per view kind under the manager's object, and the two input blocks.
//
// Create leaves the manager's children in this order, back to front (when the blocks are its
// only other children): Panel, Window, PriorityPanel, PriorityWindow, the window block, the
// popup block, Popup. An active block covers every panel and window and leaves the popups
// above it. A block is active exactly while at least one view holds a request for it; a view's
// request counts once however often it is made, and one release ends it.
class ViewLayer {
public:
    ViewLayer() = default;

    // `layer` is the engine layer number of the new roots. Either block may be missing.
    void Create(int layer, Engine::Node& parent, Engine::Node* windowBlock,
                Engine::Node* popupBlock);

    // The layer root of a kind; std::out_of_range for a value outside ViewType or before
    // Create.
    Engine::Node& operator[](ViewType type) const;

    void RequestWindowBlock(bool block, IView<>& v);
    void RequestPopupBlock(bool block, IView<>& v);

    Engine::Node* WindowBlock() const { return windowBlock.Get(); }
    Engine::Node* PopupBlock() const { return popupBlock.Get(); }
    const std::unordered_set<const IView<>*>& WindowBlockRequests() const {
        return requestWindowBlockHistory;
    }
    const std::unordered_set<const IView<>*>& PopupBlockRequests() const {
        return requestPopupBlockHistory;
    }

private:
    static void RequestBlock(bool block, IView<>& v, std::unordered_set<const IView<>*>& history,
                             Engine::Node* blocker);

    std::array<Engine::Ref<Engine::Node>, kViewTypeCount> layers;
    Engine::Ref<Engine::Node> windowBlock;
    Engine::Ref<Engine::Node> popupBlock;
    std::unordered_set<const IView<>*> requestWindowBlockHistory;
    std::unordered_set<const IView<>*> requestPopupBlockHistory;
};

}  // namespace Toolkit::UI
