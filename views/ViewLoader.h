#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "views/IView.h"
#include "views/ViewClass.h"
#include "views/ViewRef.h"
#include "views/ViewType.h"

namespace Toolkit::UI {

class ViewLayer;

// Makes view objects from their templates ("UI/" + the class's simple name, through the
// engine's current Resources) and keeps exactly one per view class, closed ones included,
// until the manager removes it after a close with destroy. A view object that was destroyed
// some other way reads as not loaded.
class ViewLoader {
public:
    ViewLoader();

    // The loaded view of the class, or one made now on the layer root of its kind (as the last
    // child). nullptr, after one console error line, when there is no such template or it
    // cannot be used; nothing is recorded then, so a later Load tries again. A view kind
    // outside ViewType is a std::out_of_range.
    IView<>* Load(const ViewClass& vType, const ViewLayer& viewLayer);
    // Forgets the view (its object is left alone); true when its class had an entry.
    bool Remove(IView<>& view);
    bool Exist(const ViewClass& vType, IView<>*& view) const;
    bool Exist(const ViewClass& vType) const;
    // The live views of a kind, in load order.
    std::vector<IView<>*> GetLoadedViews(ViewType viewType) const;
    // Whether any window, of either window kind, is opening or open.
    bool ExistOpenedWindow() const;

private:
    void Forget(std::type_index type);

    std::unordered_map<std::type_index, ViewRef> views;
    std::unordered_map<ViewType, std::vector<ViewRef>> viewTypes;
};

}  // namespace Toolkit::UI
