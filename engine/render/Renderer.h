#pragma once
// Base of every component that puts a mesh on screen (mesh renderer, skinned mesh renderer,
// sprite renderer). The render system draws each enabled renderer of an active object with the
// cameras whose culling mask includes the object's layer.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace tv {

class Renderer : public Component {
public:
    // One material per sub-mesh; the last one is reused for further sub-meshes.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    // Drawn from both sides (sprites, particles, leaves); other faces only from the front.
    bool twoSided = false;

    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
    void SetMaterial(std::shared_ptr<Material> m) { materials.assign(1, std::move(m)); }

    // The mesh to draw this frame (null: nothing) and the matrix taking it to world space.
    virtual const Mesh* RenderMesh() const = 0;
    virtual Matrix4 RenderMatrix() const;
    // The drawn mesh's bounds in world space.
    Bounds worldBounds() const;

    // On and off the render system's list (a renderer overriding them calls these).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tv
