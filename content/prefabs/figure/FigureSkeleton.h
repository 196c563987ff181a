#pragma once
// The bones of the player figure: a humanoid of about 1.8 m standing at the origin, facing +z,
// arms hanging at its sides. Every bone's rest rotation is the identity, so clips give rotations
// from the rest pose directly (about x: limbs swing back, negative: forward).
#include "engine/anim/HumanBone.h"
#include "engine/math/Math.h"

#include <span>
#include <vector>

namespace tv {

class Transform;

struct FigureBone {
    HumanBone bone;
    HumanBone parent;  // HumanBone::Count: directly under the skeleton's root object
    Vector3 local;     // position in the parent bone
};

// Parents before children.
std::span<const FigureBone> FigureBones();

// A bone's rest position in the figure's space.
Vector3 FigureRestPosition(HumanBone bone);

// Creates the bone objects below `armature`; the result holds them in FigureBones() order.
std::vector<Transform*> BuildFigureSkeleton(Transform* armature);

// The left or right bone of a pair by side sign (-1 left, +1 right); others are returned as they are.
HumanBone Side(HumanBone leftBone, float sign);

// Index of a bone in FigureBones() (and in BuildFigureSkeleton's result); -1 when absent.
int FigureBoneIndex(HumanBone bone);

}  // namespace tv
