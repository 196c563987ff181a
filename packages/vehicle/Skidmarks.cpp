/*
 * Draws tyre marks into a mesh whose full size is allocated once. Awake fills it with invisible
 * quads; AddSkidMark then overwrites one quad per accepted section and returns its slot, which the
 * caller passes back to extend the strip. A slot number indexes both the section list and, times
 * four, the mesh's vertices. LateUpdate passes the frame's changes on together.
 */
#include "packages/vehicle/Skidmarks.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace tv {

namespace {
constexpr float kLift = 0.02f;  // above the ground, so the strip does not flicker into it
}

Skidmarks* Skidmarks::Get() {
    if (GameObject* g = GameObject::Find(kObjectName))
        if (auto* s = g->GetComponent<Skidmarks>()) return s;
    return GameObject::Create(kObjectName)->AddComponent<Skidmarks>();
}

void Skidmarks::Awake() {
    sections_.assign(kMaxMarks, {});
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = kObjectName;
    mesh_->positions.assign(kMaxMarks * 4, Vec3::zero);
    mesh_->normals.assign(kMaxMarks * 4, Vec3::up);
    mesh_->uvs.assign(kMaxMarks * 4, Vector2{0, 0});
    mesh_->colors.assign(kMaxMarks * 4, Color::Clear());
    auto& tris = mesh_->subMeshes.emplace_back();
    for (uint32_t q = 0; q < kMaxMarks; ++q) {
        const uint32_t v = q * 4;
        // Clockwise seen from above: left-back, left-front, right-front; right-front, right-back, left-back.
        tris.insert(tris.end(), {v, v + 2, v + 3, v + 3, v + 1, v});
    }
    gameObject()
        ->AddComponent<MeshRenderer>(
            mesh_, std::make_shared<Material>("Transparent", Color{0.05f, 0.05f, 0.05f, 0.8f}))
        ->castShadows = false;
}

int Skidmarks::AddSkidMark(const Vector3& point, const Vector3& normal, float intensity, int last) {
    const Vector3 up = Normalized(normal);
    Section s;
    s.point = point + up * kLift;
    s.intensity = std::clamp(intensity, 0.f, 1.f);
    // An index outside the ring starts a new strip, just as -1 does.
    const Section* prev = last >= 0 && last < kMaxMarks ? &sections_[last] : nullptr;
    // Returning before a slot is taken keeps the old section as the reference, so short steps add
    // up until they reach kMinDistance.
    if (prev && Distance(prev->point, s.point) < kMinDistance) return last;
    const Vector3 along = prev ? s.point - prev->point : Vec3::forward;
    Vector3 side = glm::cross(up, along);
    // When the step runs along the normal the cross product is near zero and can't be normalized,
    // so world right stands in.
    side = glm::length(side) > 1e-5f ? Normalized(side) * (kWidth / 2) : Vec3::right * (kWidth / 2);
    s.left = s.point - side;
    s.right = s.point + side;

    const int slot = next_;
    // After slot 1023 this wraps to 0, while count_ stays at 1024.
    next_ = (next_ + 1) % kMaxMarks;
    count_ = std::min(count_ + 1, kMaxMarks);
    sections_[slot] = s;
    const size_t v = static_cast<size_t>(slot) * 4;
    auto& pos = mesh_->positions;
    auto& col = mesh_->colors;
    if (prev) {
        // Starting from the previous section's edge points joins the quads without a gap, and its
        // intensity there lets the darkness blend along the strip.
        pos[v] = prev->left;
        pos[v + 1] = prev->right;
        pos[v + 2] = s.left;
        pos[v + 3] = s.right;
        col[v] = col[v + 1] = {1, 1, 1, prev->intensity};
        col[v + 2] = col[v + 3] = {1, 1, 1, s.intensity};
        for (int k = 0; k < 4; ++k) mesh_->normals[v + k] = up;
    } else {
        // A strip's first section draws nothing yet: an empty quad in its slot.
        for (int k = 0; k < 4; ++k) pos[v + k] = s.point, col[v + k] = Color::Clear();
    }
    dirty_ = true;
    return slot;
}

void Skidmarks::LateUpdate() {
    if (!dirty_) return;
    dirty_ = false;
    mesh_->RecalculateBounds();
    mesh_->MarkChanged();
}

}  // namespace tv
