/*
 * Merges the mesh parts under the car body into one mesh, which the body's own renderer and a new
 * collider then share. The order matters: the body stands unrotated at the origin while the part
 * matrices are taken, and gets its place back after the merge.
 */
#include "game/paint/CarBodyCombine.h"

#include "engine/anim/MeshCombiner.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

using namespace tv;

void CarBodyCombine::Start() {
    Transform* t = transform();
    const float rootScale = t->root()->localScale().x;
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    t->SetPositionAndRotation(Vec3::zero, kIdentity);

    std::vector<CombineInstance> parts;
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        // A part that is not showing is passed with no mesh.
        const bool active = r->gameObject()->activeInHierarchy() && r->enabled();
        parts.push_back({active ? r->mesh.get() : nullptr, r->transform()->localToWorldMatrix()});
    }
    std::shared_ptr<Mesh> combined = CombineMeshes(parts);
    auto* own = GetComponent<MeshRenderer>();
    if (!own) own = gameObject()->AddComponent<MeshRenderer>();
    own->mesh = combined;

    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->name() != "Reflection Probe") Destroy(t->GetChild(i)->gameObject());

    t->SetPositionAndRotation(position, rotation);
    // With a root scale of 2 the body gets 0.5, so the scale is not applied twice. Zero has no
    // inverse and is skipped.
    if (rootScale != 0) t->SetLocalScale(Vector3{1 / rootScale});
    gameObject()->AddComponent<MeshCollider>()->SetSharedMesh(combined);
}
