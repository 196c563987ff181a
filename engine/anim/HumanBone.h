#pragma once
// The bones of a humanoid figure and the map from them to the figure's bone transforms.
// A skeleton's bones are ordinary objects in the tree, found by their names.
#include "engine/math/Math.h"

#include <array>
#include <string_view>

namespace tv {

class Transform;

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    LeftThumbProximal,
    LeftThumbIntermediate,
    LeftThumbDistal,
    LeftIndexProximal,
    LeftIndexIntermediate,
    LeftIndexDistal,
    LeftMiddleProximal,
    LeftMiddleIntermediate,
    LeftMiddleDistal,
    LeftRingProximal,
    LeftRingIntermediate,
    LeftRingDistal,
    LeftLittleProximal,
    LeftLittleIntermediate,
    LeftLittleDistal,
    RightThumbProximal,
    RightThumbIntermediate,
    RightThumbDistal,
    RightIndexProximal,
    RightIndexIntermediate,
    RightIndexDistal,
    RightMiddleProximal,
    RightMiddleIntermediate,
    RightMiddleDistal,
    RightRingProximal,
    RightRingIntermediate,
    RightRingDistal,
    RightLittleProximal,
    RightLittleIntermediate,
    RightLittleDistal,
    Count
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

// The bone object name a figure uses for each humanoid bone ("LeftUpperArm", ...).
std::string_view HumanBoneName(HumanBone bone);

// HumanBone → bone transform of one figure; bones the figure lacks map to null.
class HumanoidMap {
public:
    HumanoidMap() { bones_.fill(nullptr); }
    // Finds every bone below `root` by name (depth-first, the first match wins).
    static HumanoidMap Build(const Transform* root);

    Transform* GetBoneTransform(HumanBone bone) const {
        const int i = static_cast<int>(bone);
        return i >= 0 && i < kHumanBoneCount ? bones_[i] : nullptr;
    }
    // False when the figure has no such bone.
    bool SetBoneLocalRotation(HumanBone bone, const Quaternion& rotation) const;
    bool empty() const;

private:
    std::array<Transform*, kHumanBoneCount> bones_;
};

}  // namespace tv
