/*
 * Finds a figure's bones by matching object names below a root against a fixed name table, then
 * reads and rotates them through the resulting map. Build turns the table into a name-to-index
 * lookup, and Collect walks the tree and uses that lookup up as bones are found. The map holds
 * plain pointers taken at that moment, so it has to be built again when the bone objects are
 * replaced.
 */
#include "engine/anim/HumanBone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <unordered_map>

namespace tv {
namespace {
// Indexed by the HumanBone value, so the order must match the enum exactly; a swapped pair would
// silently map one bone to the other.
constexpr std::array<std::string_view, kHumanBoneCount> kNames{
    "Hips",
    "Spine",
    "Chest",
    "UpperChest",
    "Neck",
    "Head",
    "LeftShoulder",
    "LeftUpperArm",
    "LeftLowerArm",
    "LeftHand",
    "RightShoulder",
    "RightUpperArm",
    "RightLowerArm",
    "RightHand",
    "LeftUpperLeg",
    "LeftLowerLeg",
    "LeftFoot",
    "LeftToes",
    "RightUpperLeg",
    "RightLowerLeg",
    "RightFoot",
    "RightToes",
    "LeftThumbProximal",
    "LeftThumbIntermediate",
    "LeftThumbDistal",
    "LeftIndexProximal",
    "LeftIndexIntermediate",
    "LeftIndexDistal",
    "LeftMiddleProximal",
    "LeftMiddleIntermediate",
    "LeftMiddleDistal",
    "LeftRingProximal",
    "LeftRingIntermediate",
    "LeftRingDistal",
    "LeftLittleProximal",
    "LeftLittleIntermediate",
    "LeftLittleDistal",
    "RightThumbProximal",
    "RightThumbIntermediate",
    "RightThumbDistal",
    "RightIndexProximal",
    "RightIndexIntermediate",
    "RightIndexDistal",
    "RightMiddleProximal",
    "RightMiddleIntermediate",
    "RightMiddleDistal",
    "RightRingProximal",
    "RightRingIntermediate",
    "RightRingDistal",
    "RightLittleProximal",
    "RightLittleIntermediate",
    "RightLittleDistal",
};

// Erasing a name once it is found makes later objects of the same name pass unmatched. A parent is
// tested before its children, and the root's own name is not tested at all. The slot is written
// before the erase, which invalidates the iterator.
void Collect(const Transform* t, std::unordered_map<std::string_view, int>& index,
             std::array<Transform*, kHumanBoneCount>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (auto it = index.find(c->name()); it != index.end()) {
            out[it->second] = c;
            index.erase(it);
        }
        Collect(c, index, out);
    }
}
}  // namespace

// Count and values cast from outside the enum give an empty view.
std::string_view HumanBoneName(HumanBone bone) {
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[i] : std::string_view{};
}

HumanoidMap HumanoidMap::Build(const Transform* root) {
    HumanoidMap map;
    if (!root) return map;
    std::unordered_map<std::string_view, int> index;
    for (int i = 0; i < kHumanBoneCount; ++i) index.emplace(kNames[i], i);
    Collect(root, index, map.bones_);
    return map;
}

bool HumanoidMap::SetBoneLocalRotation(HumanBone bone, const Quaternion& rotation) const {
    Transform* t = GetBoneTransform(bone);
    if (!t) return false;
    t->SetLocalRotation(rotation);
    return true;
}

bool HumanoidMap::empty() const {
    return std::all_of(bones_.begin(), bones_.end(), [](Transform* t) { return t == nullptr; });
}

}  // namespace tv
