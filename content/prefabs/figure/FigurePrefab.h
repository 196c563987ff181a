#pragma once
// The player figure as a prefab, "MainMale": below the root an "Armature" holding the skeleton
// ("Hips" and below) and a "Male" object with one child per clothing category holding its
// items (category + "_" + number) and a "Body" child holding the bare body parts. Every item
// and body part is a skinned mesh renderer on the one skeleton with its own texture. The root
// carries the animator, playing "ThirdPersonAnimatorController". The figure comes dressed in
// jeans, a leather jacket, boots, fingerless gloves, sunglasses, short hair, beard and moustache.
#include "engine/core/Prefab.h"

namespace tv {

inline constexpr const char* kFigurePrefab = "MainMale";
// A lit material registered with Resources for the figure once its parts are merged into one mesh.
inline constexpr const char* kFigureMaterial = "_matMale";

// The prefab, registered with Resources under kFigurePrefab.
const Prefab& FigurePrefab();

}  // namespace tv
