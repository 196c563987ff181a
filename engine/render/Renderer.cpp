#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tv {

Matrix4 Renderer::RenderMatrix() const { return transform()->localToWorldMatrix(); }

Bounds Renderer::worldBounds() const {
    Bounds out;
    const Mesh* mesh = RenderMesh();
    if (!mesh) return out;
    const Matrix4 m = RenderMatrix();
    const Vector3 lo = mesh->bounds.min(), hi = mesh->bounds.max();
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vector3 p = Vector3(m * Vector4(corner, 1));
        if (i == 0) out.center = p;
        out.Encapsulate(p);
    }
    return out;
}

}  // namespace tv
