#pragma once
// Builds one skinned mesh of the figure (a body part or a clothing item) from solid shapes laid
// out around the rest skeleton. Vertices are bound to bones where they sit: rigid shapes to one
// bone, tubes along a chain of bones with a soft blend across each joint so elbows and knees
// bend smoothly.
#include "engine/anim/HumanBone.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// Keeps the side of a plane (in the figure's space) the normal points to.
struct KeepSide {
    Vector3 normal;
    Vector3 point;
};

class FigureMeshDraft {
public:
    // A shape from MeshBuilders taken into the figure's space by `place`, bound to `bone`;
    // triangles outside any of `keep` are dropped (hair caps, beards from a head shape).
    FigureMeshDraft& Add(const std::shared_ptr<Mesh>& shape, const Matrix4& place, HumanBone bone,
                         std::initializer_list<KeepSide> keep = {});
    // A tube with rounded ends from `a` to `b`; its cross-section radii (across x, across z)
    // go from r0 to r1. Vertices follow `chain` by how far along they are: each joint of the
    // chain they have passed hands them to that bone. The ends bulge `rounding` times the end
    // radius past a and b (0.6 for limbs; flatter for a waist that must not hang between the legs).
    FigureMeshDraft& Tube(const Vector3& a, const Vector3& b, const Vector2& r0, const Vector2& r1,
                          std::initializer_list<HumanBone> chain, const Color& color = Color::White(),
                          float rounding = 0.6f);
    // The same shape on both sides: `build` is called for the left side with sign -1 and the
    // right side with sign +1 (x positions and left/right bones flip with it).
    template <class F>
    FigureMeshDraft& BothSides(F&& build) {
        build(*this, -1.f);
        build(*this, 1.f);
        return *this;
    }

    // The mesh with bone weights and one bind pose per figure bone (FigureBones() order).
    std::shared_ptr<Mesh> Finish(std::string name);

private:
    void Bind(size_t from, std::initializer_list<HumanBone> chain, const Vector3& a, const Vector3& b);
    Mesh mesh_;
};

}  // namespace tv
