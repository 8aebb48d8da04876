/*
 * Creates a view from its template the first time its class is loaded and hands back the same
 * object afterwards. Every loaded view is indexed twice, by class for lookup and by kind for
 * listing, and the two indexes have to be changed together. Both hold ViewRefs, which read as null
 * once the object is gone, so readers skip dead entries and the next Load of that class clears
 * them.
 */
#include "views/ViewLoader.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/log/Console.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateError.h"
#include "views/ViewLayer.h"

namespace Toolkit::UI {

namespace {

// Goes through the components in order and returns the first that is a view; null when the node
// has none.
IView<>* FirstView(const Engine::Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (auto* view = dynamic_cast<IView<>*>(&node.ComponentAt(i))) {
            return view;
        }
    }
    return nullptr;
}

// A made object that cannot serve: hidden at once, gone at the end of the frame.
void Discard(Engine::Node& node) {
    node.SetActive(false);
    node.Destroy();
}

}  // namespace

ViewLoader::ViewLoader() {
    views.reserve(16);
    viewTypes.reserve(5);
}

IView<>* ViewLoader::Load(const ViewClass& vType, const ViewLayer& viewLayer) {
    if (const auto found = views.find(vType.type); found != views.end()) {
        if (IView<>* view = found->second.Get()) {
            return view;
        }
        // The entry's object is gone. It has to be dropped before a new one is made, because the
        // emplace further down does not overwrite an existing key.
        Forget(vType.type);
    }
    Engine::Resources* resources = Engine::Resources::Current();
    if (resources == nullptr) {
        Engine::Console::Error("没有资源加载器，无法加载界面：{0}", vType.name);
        return nullptr;
    }
    // The layer roots share the scene the views are made in.
    Engine::Scene& scene = viewLayer[ViewType::Panel].GetScene();
    const std::string path = "UI/" + std::string(vType.name);
    Engine::Node* node = nullptr;
    try {
        const auto stored = resources->LoadTemplate(path);
        if (!stored) {
            Engine::Console::Error("不存在界面：{0}", vType.name);
            return nullptr;
        }
        node = &stored->Instantiate(scene);
    } catch (const Engine::TemplateError& error) {
        Engine::Console::Error(error.what());
        return nullptr;
    }
    node->SetName(std::string(vType.name));
    IView<>* view = FirstView(*node);
    // A template may carry a view of some other class. Recording it under vType would give callers
    // an object of the wrong type, so it counts as a failed load.
    if (view == nullptr || ViewClass::Of(*view) != vType) {
        Engine::Console::Error("界面模板 {0} 没有 {1} 组件", path, vType.name);
        Discard(*node);
        return nullptr;
    }
    // The kind comes from the template's settings and may be a number without a layer. The new
    // object is discarded before the exception goes on, or it would stay in the scene with no
    // record of it.
    Engine::Node* root = nullptr;
    try {
        root = &viewLayer[view->ViewType()];
    } catch (const std::out_of_range&) {
        Discard(*node);
        throw;
    }
    node->SetParent(root, false);
    // Recording comes after the last step that can refuse the view, so a failed load leaves both
    // indexes as they were.
    views.emplace(vType.type, ViewRef(view));
    auto [list, made] = viewTypes.try_emplace(view->ViewType());
    if (made) {
        list->second.reserve(8);
    }
    list->second.emplace_back(view);
    return view;
}

void ViewLoader::Forget(std::type_index type) {
    views.erase(type);
    // A destroyed view can no longer tell its kind, so every list is swept for dead references.
    // The survivors keep their load order.
    for (auto& [kind, list] : viewTypes) {
        std::erase_if(list, [](const ViewRef& ref) { return !ref; });
    }
}

bool ViewLoader::Remove(IView<>& view) {
    // The list is picked by the view's present kind, which must therefore still be the one it had
    // at Load.
    if (const auto list = viewTypes.find(view.ViewType()); list != viewTypes.end()) {
        const auto found = std::find(list->second.begin(), list->second.end(), &view);
        if (found != list->second.end()) {
            list->second.erase(found);
        }
    }
    const auto entry = views.find(typeid(view));
    // Only this view's own entry: another object of its class stays loaded.
    if (entry == views.end() || (entry->second && entry->second.Get() != &view)) {
        return false;
    }
    views.erase(entry);
    return true;
}

bool ViewLoader::Exist(const ViewClass& vType, IView<>*& view) const {
    const auto found = views.find(vType.type);
    // `view` is written on a miss too: it becomes null, whatever the caller had in it.
    view = found == views.end() ? nullptr : found->second.Get();
    return view != nullptr;
}

bool ViewLoader::Exist(const ViewClass& vType) const {
    IView<>* view = nullptr;
    return Exist(vType, view);
}

// Returns a separate vector of pointers, so a caller can filter or sort it without disturbing the
// stored load order.
std::vector<IView<>*> ViewLoader::GetLoadedViews(ViewType viewType) const {
    std::vector<IView<>*> loaded;
    if (const auto list = viewTypes.find(viewType); list != viewTypes.end()) {
        loaded.reserve(list->second.size());
        for (const ViewRef& ref : list->second) {
            if (IView<>* view = ref.Get()) {
                loaded.push_back(view);
            }
        }
    }
    return loaded;
}

bool ViewLoader::ExistOpenedWindow() const {
    for (const ViewType kind : {ViewType::Window, ViewType::PriorityWindow}) {
        if (const auto list = viewTypes.find(kind); list != viewTypes.end()) {
            for (const ViewRef& ref : list->second) {
                if (const IView<>* view = ref.Get(); view && view->IsOpen()) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace Toolkit::UI
