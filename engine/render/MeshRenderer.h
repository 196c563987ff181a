#pragma once
// Draws a shared mesh with the object's transform: sub-mesh i with material i.
#include "engine/render/Renderer.h"

#include <memory>

namespace tv {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
        SetMaterial(std::move(material));
    }

    std::shared_ptr<Mesh> mesh;

    const Mesh* RenderMesh() const override { return mesh.get(); }
};

}  // namespace tv
