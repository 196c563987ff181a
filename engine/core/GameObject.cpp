/*
 * Creates scene objects, finds them by name, path or tag, and passes changes in their life on to
 * the Engine. An object is owned by its parent's child list or, without a parent, by its scene's
 * root list, and it owns its components; the pointers handed out are for use only. Instantiate
 * goes through Build, which creates the root and then fills it with Awake held back. Destroy only
 * queues, so pointers stay usable until the engine's destroy phase.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

namespace tv {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* e = Engine::Current();
    std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
    GameObject* raw = g.get();
    if (parent) {
        raw->scene_ = parent->owner_->scene_;
        raw->transform_.parent_ = parent;
        // Copied because RefreshActivation does not run here: an object made under an inactive
        // parent has to start out inactive, or its components would wake at once.
        raw->activeInHierarchy_ = parent->owner_->activeInHierarchy_;
        parent->children_.push_back(std::move(g));
    } else {
        raw->scene_ = e->activeScene();
        raw->scene_->roots_.push_back(std::move(g));
    }
    return raw;
}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const { return scene_; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be set before the refresh, which works out the new state from activeSelf_.
    activeSelf_ = active;
    Engine::Current()->RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Owner and list entry must be in place before Register, which reads the owner and may run
    // Awake immediately.
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    Engine::Current()->Register(ref);
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    // Parents come before children. The index loop tolerates fn adding children, and visits those
    // as well.
    for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->ForEachInTree(fn);
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->name() + "/" + p;
    return p;
}

void GameObject::ForEachLoaded(const std::function<bool(GameObject&)>& fn) {
    Engine* e = Engine::Current();
    for (Scene* s : {e->activeScene(), e->persistentScene()})
        if (s) {
            bool stop = false;
            // The result is also kept in stop, so a hit in the active scene keeps the persistent
            // scene from being searched.
            s->ForEach([&](GameObject& g) { return stop = fn(g); });
            if (stop) return;
        }
}

namespace {
GameObject* FindByPath(std::string_view path, bool includeInactive) {
    // "a/b/c": a root named a, then children by name; every step must be active unless asked.
    if (path.starts_with('/')) path.remove_prefix(1);
    // "/a/b/c" has lost its leading slash by now and splits into root "a" and rest "b/c"; a plain
    // "a" leaves rest empty.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    GameObject* found = nullptr;
    Engine* e = Engine::Current();
    for (Scene* s : {e->activeScene(), e->persistentScene()}) {
        if (!s || found) continue;
        // Several roots may share the name, so the search goes on until one of them contains the
        // rest of the path.
        for (GameObject* r : s->GetRootGameObjects()) {
            if (r->name != rootName) continue;
            Transform* t = rest.empty() ? r->transform() : r->transform()->Find(rest);
            // Testing the last object is enough, because activeInHierarchy is false as soon as one
            // of its ancestors is off.
            if (t && (includeInactive || t->gameObject()->activeInHierarchy())) {
                found = t->gameObject();
                break;
            }
        }
    }
    return found;
}

GameObject* FindFirst(std::string_view nameOrPath, bool includeInactive) {
    // A slash switches to the path search, which starts at a root; a plain name matches at any
    // depth.
    if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath, includeInactive);
    GameObject* found = nullptr;
    Engine* e = Engine::Current();
    for (Scene* s : {e->activeScene(), e->persistentScene()})
        if (s && !found)
            s->ForEach([&](GameObject& g) {
                if ((includeInactive || g.activeInHierarchy()) && g.name == nameOrPath) found = &g;
                return found != nullptr;
            });
    return found;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) { return FindFirst(nameOrPath, false); }
GameObject* GameObject::FindAny(std::string_view nameOrPath) { return FindFirst(nameOrPath, true); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachLoaded([&](GameObject& g) {
        if (g.activeInHierarchy_ && g.tag == tag) found = &g;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLoaded([&](GameObject& g) {
        if (g.activeInHierarchy_ && g.tag == tag) out.push_back(&g);
        // Never asks to stop, so both scenes are searched in full.
        return false;
    });
    return out;
}

void Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay > 0)
        Engine::Current()->QueueDestroy(*obj, delay);
    else
        Engine::Current()->QueueDestroy(*obj);
}

void Destroy(Component* c) {
    if (c) Engine::Current()->QueueDestroy(*c);
}

void DontDestroyOnLoad(GameObject* obj) {
    // Moves the whole tree obj belongs to, since the engine moves only roots.
    if (obj) Engine::Current()->MoveToPersistent(*obj->transform()->root()->gameObject());
}

namespace {
GameObject* Build(const Prefab& prefab, Transform* parent, const std::function<void(GameObject&)>& place) {
    GameObject* root = GameObject::Create(prefab.name + "(Clone)", parent);
    Engine::Current()->BuildDeferred([&] {
        if (prefab.build) prefab.build(*root);
        // Placed after building but still before any Awake, so Awake sees the final position.
        // Inside an outer BuildDeferred the Awakes wait for that one to end.
        if (place) place(*root);
    });
    return root;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Build(prefab, parent, [&](GameObject& g) { g.transform()->SetPositionAndRotation(position, rotation); });
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr); }

}  // namespace tv
