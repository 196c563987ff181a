/*
 * Lists a scene's roots and walks its trees depth-first; a callback that returns true ends the
 * whole walk, not just the current branch.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace tv {

// Defined here because deleting the roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {
bool Walk(GameObject& g, const std::function<bool(GameObject&)>& fn) {
    if (fn(g)) return true;
    for (int i = 0; i < g.transform()->childCount(); ++i)
        if (Walk(*g.transform()->GetChild(i)->gameObject(), fn)) return true;
    return false;
}
}  // namespace

void Scene::ForEach(const std::function<bool(GameObject&)>& fn) const {
    // Indexing and re-reading the size lets the callback append roots during the walk.
    for (size_t i = 0; i < roots_.size(); ++i)
        if (Walk(*roots_[i], fn)) return;
}

}  // namespace tv
