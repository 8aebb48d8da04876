/*
 * Builds the stack of layer roots that views are parented to, and switches the two input blocks on
 * and off. Create has to run first, since the lookup by kind throws until the roots exist. Each
 * block has its own set of requesting views, and its node is shown on a request and hidden once
 * that set is empty.
 */
#include "views/ViewLayer.h"

#include <stdexcept>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/log/Console.h"
#include "engine/log/Format.h"

namespace Toolkit::UI {

namespace {
// Indexed by the value of ViewType, as `layers` is, so the order here must match the enum.
constexpr std::array<const char*, kViewTypeCount> kLayerNames{"Panel", "Window", "PriorityPanel",
                                                              "PriorityWindow", "Popup"};
}

void ViewLayer::Create(int layer, Engine::Node& parent, Engine::Node* windowBlockNode,
                       Engine::Node* popupBlockNode) {
    windowBlock = windowBlockNode;
    popupBlock = popupBlockNode;
    if (windowBlockNode) {
        windowBlockNode->SetActive(false);
    }
    if (popupBlockNode) {
        popupBlockNode->SetActive(false);
    }
    // Take a parent holding just the blocks W and P. After the roots are added and both blocks
    // moved last, the order is Panel, Window, PriorityPanel, PriorityWindow, Popup, W, P. Index 4
    // puts W before Popup, then index 5 puts P between W and Popup. Moving P first would give
    // another order.
    for (int i = 0; i < kViewTypeCount; ++i) {
        Engine::Node& root = parent.CreateChild(kLayerNames[static_cast<std::size_t>(i)]);
        root.SetLayer(layer);
        root.Transform().Stretch();
        layers[static_cast<std::size_t>(i)] = &root;
    }
    // The blocks go between the priority windows and the popups.
    if (windowBlockNode) {
        windowBlockNode->SetAsLastSibling();
    }
    if (popupBlockNode) {
        popupBlockNode->SetAsLastSibling();
    }
    if (windowBlockNode) {
        windowBlockNode->SetSiblingIndex(4);
    }
    if (popupBlockNode) {
        popupBlockNode->SetSiblingIndex(5);
    }
}

Engine::Node& ViewLayer::operator[](ViewType type) const {
    // Widened to a signed 64-bit value so that a negative kind fails the range test instead of
    // turning into a huge index.
    const auto index = static_cast<std::int64_t>(type);
    Engine::Node* root = index >= 0 && index < kViewTypeCount
                             ? layers[static_cast<std::size_t>(index)].Get()
                             : nullptr;
    if (root == nullptr) {
        throw std::out_of_range(Engine::Format("type: no view layer for kind {0}", index));
    }
    return *root;
}

void ViewLayer::RequestWindowBlock(bool block, IView<>& v) {
    RequestBlock(block, v, requestWindowBlockHistory, windowBlock.Get());
}

void ViewLayer::RequestPopupBlock(bool block, IView<>& v) {
    RequestBlock(block, v, requestPopupBlockHistory, popupBlock.Get());
}

void ViewLayer::RequestBlock(bool block, IView<>& v, std::unordered_set<const IView<>*>& history,
                             Engine::Node* blocker) {
    // The set stores addresses as keys, so a repeated request adds nothing and just logs a
    // warning. With views A and B both holding requests, A's release leaves {B} and the block
    // stays; B's release empties the set and hides it. The set is kept even when there is no block
    // node.
    if (block) {
        if (!history.insert(&v).second) {
            Engine::Console::Warning(std::string(ViewClass::Of(v).name) +
                                     " 多次请求block，应该只会有一次，请检查重复请求原因");
        }
        if (blocker) {
            blocker->SetActive(true);
        }
        return;
    }
    history.erase(&v);
    if (history.empty() && blocker) {
        blocker->SetActive(false);
    }
}

}  // namespace Toolkit::UI
