/*
 * Gives a car a separate set of collision shapes in two passes. The first gathers the enabled
 * colliders that belong to the root's own body and have a shape that can be copied; the second
 * builds the holder, copies each one and switches its source off. The hooks run last, over the
 * finished set. A root that already has a child "Colliders" is left untouched, so a repeated call
 * changes nothing.
 */
#include "packages/vehicle/ChassisColliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <vector>

namespace tv {

namespace {

bool Copyable(const Collider& c) {
    return dynamic_cast<const BoxCollider*>(&c) || dynamic_cast<const SphereCollider*>(&c) ||
           dynamic_cast<const CapsuleCollider*>(&c) || dynamic_cast<const MeshCollider*>(&c);
}

// A copy of the collider's shape on `to` (a kind that Copyable accepts).
void CopyShape(const Collider& from, GameObject& to) {
    Collider* made = nullptr;
    if (auto* b = dynamic_cast<const BoxCollider*>(&from)) {
        auto* c = to.AddComponent<BoxCollider>();
        c->SetCenter(b->center());
        c->SetSize(b->size());
        made = c;
    } else if (auto* s = dynamic_cast<const SphereCollider*>(&from)) {
        auto* c = to.AddComponent<SphereCollider>();
        c->SetCenter(s->center());
        c->SetRadius(s->radius());
        made = c;
    } else if (auto* p = dynamic_cast<const CapsuleCollider*>(&from)) {
        auto* c = to.AddComponent<CapsuleCollider>();
        c->SetCenter(p->center());
        c->SetRadius(p->radius());
        c->SetHeight(p->height());
        c->SetDirection(p->direction());
        made = c;
    } else if (auto* m = dynamic_cast<const MeshCollider*>(&from)) {
        auto* c = to.AddComponent<MeshCollider>();
        c->SetSharedMesh(m->sharedMesh());
        made = c;
    }
    if (made) made->SetTrigger(from.isTrigger());
}

}  // namespace

GameObject* ChassisColliders::Build(GameObject& root, const HookList<void(GameObject&)>& copyHooks) {
    Transform* rt = root.transform();
    if (rt->Find("Colliders")) return nullptr;
    // Colliders of the car's own body only: not those under another rigid body (a rider, a trailer).
    Rigidbody* body = root.GetComponent<Rigidbody>();
    // The list is complete before the first copy exists, so a copy is not taken for a source.
    std::vector<Collider*> sources;
    for (Collider* c : root.GetComponentsInChildren<Collider>()) {
        // With no Rigidbody on the root, body is null and only colliders without a Rigidbody above
        // them pass.
        if (!c->enabled() || c->gameObject()->GetComponentInParent<Rigidbody>() != body) continue;
        if (Copyable(*c))
            sources.push_back(c);
        else
            Log::Warn("{}: the collider of {} can't move with a car and is left out", root.name,
                      c->gameObject()->name);
    }
    // Leaving before the holder is created keeps the early return at the top from blocking a later
    // call.
    if (sources.empty()) return nullptr;

    GameObject* holder = GameObject::Create("Colliders", rt);
    holder->layer = root.layer;
    std::vector<GameObject*> copies;
    for (Collider* src : sources) {
        Transform* st = src->transform();
        GameObject* copy = GameObject::Create(src->gameObject()->name + "(Clone)", holder->transform());
        copy->layer = src->gameObject()->layer;
        copy->tag = src->gameObject()->tag;
        copy->transform()->SetPositionAndRotation(st->position(), st->rotation());
        const Vector3 rootScale = rt->lossyScale(), scale = st->lossyScale();
        // The copy hangs below the root, whose scale multiplies its own, so that is divided out
        // first: world scale 2 under a root scale of 0.5 gives a local 4, and 4 * 0.5 is 2 again.
        // Each axis of the root's scale must be non-zero.
        copy->transform()->SetLocalScale(
            {scale.x / rootScale.x, scale.y / rootScale.y, scale.z / rootScale.z});
        CopyShape(*src, *copy);
        src->SetEnabled(false);
        copies.push_back(copy);
    }
    // A separate loop, so that a hook meets every copy in place and every source already off.
    for (GameObject* copy : copies) copyHooks(*copy);
    return holder;
}

}  // namespace tv
