/*
 * Keeps a renderer on the render system's list while it is enabled and supplies its default
 * placement.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace tv {

Matrix4 Renderer::RenderMatrix() const { return transform()->localToWorldMatrix(); }

Bounds Renderer::worldBounds() const {
    const Mesh* mesh = RenderMesh();
    return mesh ? mesh->bounds.Transformed(RenderMatrix()) : Bounds{};
}

void Renderer::OnEnable() { RenderSystem::Get().Add(*this); }
void Renderer::OnDisable() {
    // Find, unlike Get, does not create a system merely to leave it.
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(*this);
}

}  // namespace tv
