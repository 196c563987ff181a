#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tv {

Matrix4 Renderer::RenderMatrix() const { return transform()->localToWorldMatrix(); }

Bounds Renderer::worldBounds() const {
    const Mesh* mesh = RenderMesh();
    return mesh ? mesh->bounds.Transformed(RenderMatrix()) : Bounds{};
}

}  // namespace tv
