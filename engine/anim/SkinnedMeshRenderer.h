#pragma once
// Draws a mesh deformed by a skeleton: each frame (in the animation pass) the shared mesh is
// skinned on the CPU into an owned mesh in world space, from the bones' current poses and the
// mesh's bind poses (up to four weighted bones per vertex). Skinned normals are not rescaled
// to unit length; the shaders normalise them.
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace tv {

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;  // with bone weights and one bind pose per bone
    std::vector<Transform*> bones;     // bone i deforms the vertices weighted to index i
    Transform* rootBone = nullptr;
    Transform* probeAnchor = nullptr;  // where reflections are sampled for this figure
    // The skinned mesh's bounds around the root bone (or this object), in world axes.
    Bounds localBounds;
    // Skin every frame even where no camera looks (otherwise the animation pass skips the
    // frames in which no camera can see it).
    bool updateWhenOffscreen = false;

    // Null until the first skinning (or without a mesh).
    const Mesh* RenderMesh() const override;
    // The skinned mesh is already in world space.
    Matrix4 RenderMatrix() const override { return Matrix4{1.f}; }

    // Skins now; the animation pass calls it every frame for active renderers a camera may
    // see. Bone indices without a bone or bind pose, and vertices without weights, follow this
    // object instead.
    void Skin();
    // False until the first skinning.
    bool skinned() const { return hasSkinned_; }
    // Where the skinned mesh is about to be: the last skin's bounds carried along with the root
    // bone (or this object), in world space.
    Bounds ExpectedBounds() const;
    // Skins now and writes the result, in this object's space, into `out` (a snapshot).
    void BakeMesh(Mesh& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The bones that move a vertex, packed at the front; count 0 never happens (the object's
    // own matrix stands in).
    struct Influence {
        std::array<uint32_t, 4> matrix;
        std::array<float, 4> weight;
        uint32_t count;
    };
    void Prepare();

    Mesh skinned_;
    bool hasSkinned_ = false;
    const Mesh* preparedMesh_ = nullptr;
    unsigned preparedVersion_ = 0;
    size_t preparedBones_ = 0;
    std::vector<Influence> influences_;
    std::vector<Matrix4> matrices_;
};

}  // namespace tv
