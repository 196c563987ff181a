/*
 * Stores each object's local pose, works out its world pose on demand and moves objects around the
 * hierarchy. Local setters mark the whole subtree dirty, and the next world read rebuilds the
 * cache from the parent down. World setters convert to the parent's space and then use the local
 * ones. The sibling lists own the objects, so reparenting moves ownership from one list to
 * another.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace tv {

const std::string& Transform::name() const { return owner_->name; }

void Transform::MarkDirty() {
    // Every descendant's world pose changes too; versions tell observers (physics) to resync.
    dirty_ = true;
    ++version_;
    // Goes on through children that are already dirty, so their versions rise on every change even
    // if nobody read the pose in between.
    for (auto& c : children_) c->transform_.MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& r) {
    localRotation_ = glm::normalize(r);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        const Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            // Asking the parent for its matrix refreshes it first if it is dirty. With the parent
            // at x = 10 and scale 2, a child at local x = 1 lands at world x = 12.
            world_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    // Called only to bring worldRotation_ up to date.
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies the scales axis by axis up the chain and ignores rotation, so it is inexact when a
// rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    // Reverses the parent's transform: under a parent at x = 10 with scale 2, world x = 14 is
    // stored as local x = 2.
    SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1)) : p);
}

void Transform::SetRotation(const Quaternion& r) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
// The w of 0 leaves out translation but keeps rotation and scale.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0)); }

void Transform::Translate(const Vector3& v, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(const Vector3& e, Space space) {
    const Quaternion q = Euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = AngleAxis(degrees, axis);
    // Turns the offset from the point: 180 degrees about y around the origin takes (2, 0, 0) to
    // (-2, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, up));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[index]->transform_;
}

// Follows direct children one name at a time, and an empty path returns this transform. The first
// child with a matching name is taken for good: a later sibling of the same name is not tried if
// the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (cur && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = &c->transform_;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as its own child, which lets SetParent refuse itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Depends on parent_, and for a root on the owner's scene_, which must then be set.
std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() const {
    return parent_ ? parent_->children_ : owner_->scene_->roots_;
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == index) return;
    auto self = std::move(list[from]);
    // The index is the place after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before parent_ changes, since it is derived through the old
    // parent.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();

    // Also taken before parent_ changes, as SiblingList would then name the new list. Between the
    // two lists, self alone keeps the object alive.
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == owner_; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    Scene* scene = newParent ? newParent->owner_->scene_ : Engine::Current()->activeScene();
    // Must come before the push below, which finds a root's list through scene_.
    if (scene != owner_->scene_) owner_->ForEachInTree([scene](GameObject& o) { o.scene_ = scene; });
    SiblingList().push_back(std::move(self));

    if (worldPositionStays) {
        if (parent_) {
            // The fields are written directly so that the subtree is marked dirty once, below.
            localPosition_ = parent_->InverseTransformPoint(pos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * rot);
            const Vector3 ps = parent_->lossyScale();
            // World scale 6 under a parent of scale 2 becomes local 3; a zero parent axis gives 0
            // instead of a division by zero.
            localScale_ = Vector3(ps.x ? scale.x / ps.x : 0, ps.y ? scale.y / ps.y : 0, ps.z ? scale.z / ps.z : 0);
        } else {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        }
    }
    // Needed even when the local values are kept, because the new parent changes the world pose.
    MarkDirty();

    // Comes last so that the new parent, scene list and pose are already in place.
    Engine::Current()->RefreshActivation(*owner_);
}

// Checks all direct children before going deeper, so a direct child wins over a nested one. Below
// that each branch is finished in turn: a match deep under the first child comes before one just
// under the second. The parent itself is not tested.
Transform* FindDeepChild(const Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->name() == name) return parent->GetChild(i);
    for (int i = 0; i < parent->childCount(); ++i)
        if (Transform* t = FindDeepChild(parent->GetChild(i), name)) return t;
    return nullptr;
}

}  // namespace tv
