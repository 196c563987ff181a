/*
 * Keeps the figure's bones as one constant table of parent links and local offsets, from which
 * indices, rest positions and the tree of transforms are all worked out. A bone's row number is
 * its index in skin weights, bind poses and the transform list alike, so meshes and skeletons have
 * to come from the same row order. Rows must list a parent ahead of its children, because the
 * builder looks the parent up among the transforms it has already made.
 */
#include "content/prefabs/figure/FigureSkeleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <array>
#include <string>

namespace tv {
namespace {

using B = HumanBone;
// No row describes this value, so FigureBoneIndex gives -1 for it. That ends the walk in
// FigureRestPosition and selects the armature in BuildFigureSkeleton.
constexpr B kRoot = B::Count;

// Left side at -x; the right side mirrors it.
constexpr std::array kBones{
    FigureBone{B::Hips, kRoot, {0, 0.98f, 0}},
    FigureBone{B::Spine, B::Hips, {0, 0.10f, 0}},
    FigureBone{B::Chest, B::Spine, {0, 0.14f, 0}},
    FigureBone{B::UpperChest, B::Chest, {0, 0.14f, 0}},
    FigureBone{B::Neck, B::UpperChest, {0, 0.14f, 0}},
    FigureBone{B::Head, B::Neck, {0, 0.09f, 0}},

    FigureBone{B::LeftShoulder, B::UpperChest, {-0.03f, 0.10f, 0}},
    FigureBone{B::LeftUpperArm, B::LeftShoulder, {-0.16f, -0.03f, 0}},
    FigureBone{B::LeftLowerArm, B::LeftUpperArm, {0, -0.28f, 0}},
    FigureBone{B::LeftHand, B::LeftLowerArm, {0, -0.25f, 0}},
    FigureBone{B::LeftThumbProximal, B::LeftHand, {0.012f, -0.03f, 0.035f}},
    FigureBone{B::LeftThumbIntermediate, B::LeftThumbProximal, {0, -0.035f, 0.008f}},
    FigureBone{B::LeftThumbDistal, B::LeftThumbIntermediate, {0, -0.028f, 0}},
    FigureBone{B::LeftIndexProximal, B::LeftHand, {0, -0.09f, 0.028f}},
    FigureBone{B::LeftIndexIntermediate, B::LeftIndexProximal, {0, -0.038f, 0}},
    FigureBone{B::LeftIndexDistal, B::LeftIndexIntermediate, {0, -0.026f, 0}},
    FigureBone{B::LeftMiddleProximal, B::LeftHand, {0, -0.095f, 0.008f}},
    FigureBone{B::LeftMiddleIntermediate, B::LeftMiddleProximal, {0, -0.042f, 0}},
    FigureBone{B::LeftMiddleDistal, B::LeftMiddleIntermediate, {0, -0.028f, 0}},

    FigureBone{B::RightShoulder, B::UpperChest, {0.03f, 0.10f, 0}},
    FigureBone{B::RightUpperArm, B::RightShoulder, {0.16f, -0.03f, 0}},
    FigureBone{B::RightLowerArm, B::RightUpperArm, {0, -0.28f, 0}},
    FigureBone{B::RightHand, B::RightLowerArm, {0, -0.25f, 0}},
    FigureBone{B::RightThumbProximal, B::RightHand, {-0.012f, -0.03f, 0.035f}},
    FigureBone{B::RightThumbIntermediate, B::RightThumbProximal, {0, -0.035f, 0.008f}},
    FigureBone{B::RightThumbDistal, B::RightThumbIntermediate, {0, -0.028f, 0}},
    FigureBone{B::RightIndexProximal, B::RightHand, {0, -0.09f, 0.028f}},
    FigureBone{B::RightIndexIntermediate, B::RightIndexProximal, {0, -0.038f, 0}},
    FigureBone{B::RightIndexDistal, B::RightIndexIntermediate, {0, -0.026f, 0}},
    FigureBone{B::RightMiddleProximal, B::RightHand, {0, -0.095f, 0.008f}},
    FigureBone{B::RightMiddleIntermediate, B::RightMiddleProximal, {0, -0.042f, 0}},
    FigureBone{B::RightMiddleDistal, B::RightMiddleIntermediate, {0, -0.028f, 0}},

    FigureBone{B::LeftUpperLeg, B::Hips, {-0.095f, -0.06f, 0}},
    FigureBone{B::LeftLowerLeg, B::LeftUpperLeg, {0, -0.43f, 0}},
    FigureBone{B::LeftFoot, B::LeftLowerLeg, {0, -0.41f, 0}},
    FigureBone{B::LeftToes, B::LeftFoot, {0, -0.055f, 0.12f}},
    FigureBone{B::RightUpperLeg, B::Hips, {0.095f, -0.06f, 0}},
    FigureBone{B::RightLowerLeg, B::RightUpperLeg, {0, -0.43f, 0}},
    FigureBone{B::RightFoot, B::RightLowerLeg, {0, -0.41f, 0}},
    FigureBone{B::RightToes, B::RightFoot, {0, -0.055f, 0.12f}},
};

}  // namespace

// Works through the bone names: the "Left" prefix is swapped for "Right" and the bone with that
// name is searched for. Side(LeftHand, 1) looks for "RightHand", while Hips has no prefix and
// comes back unchanged.
HumanBone Side(HumanBone leftBone, float sign) {
    const std::string_view name = HumanBoneName(leftBone);
    // Only a negative sign means left; zero is treated as right.
    if (sign < 0 || !name.starts_with("Left")) return leftBone;
    const std::string right = "Right" + std::string(name.substr(4));
    for (int b = 0; b < kHumanBoneCount; ++b)
        if (HumanBoneName(static_cast<HumanBone>(b)) == right) return static_cast<HumanBone>(b);
    // Reached when no bone carries the mirrored name.
    return leftBone;
}

std::span<const FigureBone> FigureBones() { return kBones; }

// A linear search of the table. The -1 doubles as the stop value for walks up the parents, so
// check for it before using the result as an index.
int FigureBoneIndex(HumanBone bone) {
    for (size_t i = 0; i < kBones.size(); ++i)
        if (kBones[i].bone == bone) return static_cast<int>(i);
    return -1;
}

// Adds up local offsets from the bone to the root, which is valid only while every rest rotation
// is the identity. LeftFoot has y = -0.41 - 0.43 - 0.06 + 0.98 = 0.08, just above the ground. A
// bone missing from the table gives the origin.
Vector3 FigureRestPosition(HumanBone bone) {
    Vector3 p{0, 0, 0};
    for (int i = FigureBoneIndex(bone); i >= 0; i = FigureBoneIndex(kBones[static_cast<size_t>(i)].parent))
        p += kBones[static_cast<size_t>(i)].local;
    return p;
}

std::vector<Transform*> BuildFigureSkeleton(Transform* armature) {
    std::vector<Transform*> bones;
    for (const FigureBone& b : kBones) {
        const int parent = FigureBoneIndex(b.parent);
        // The parent's transform is already in `bones` because its row came earlier; a child
        // placed before its parent would index past the end.
        Transform* under = parent >= 0 ? bones[static_cast<size_t>(parent)] : armature;
        Transform* t = GameObject::Create(std::string(HumanBoneName(b.bone)), under)->transform();
        t->SetLocalPosition(b.local);
        // One push for each row keeps list positions equal to FigureBoneIndex.
        bones.push_back(t);
    }
    return bones;
}

}  // namespace tv
