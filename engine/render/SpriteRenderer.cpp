/*
 * Shows a sprite as a four-corner quad, rebuilt in RenderMesh only when its inputs change. Each
 * call compares a snapshot of those inputs with the one the quad was built from. Anything new that
 * affects the quad must join that snapshot, or the old quad stays in use.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace tv {

SpriteRenderer::SpriteRenderer() : own_(std::make_shared<Material>("UnlitTransparent")) {
    own_->name = "Sprite";
    SetMaterial(own_);
    twoSided = true;
}

Vector4 SpriteRenderer::PixelRect() const {
    if (!sprite.texture) return {0, 0, 1, 1};
    // A rectangle without a positive width and height stands for the whole texture.
    if (sprite.rect.z > 0 && sprite.rect.w > 0) return sprite.rect;
    return {0, 0, static_cast<float>(sprite.texture->width()), static_cast<float>(sprite.texture->height())};
}

Vector2 SpriteRenderer::size() const {
    const Vector4 r = PixelRect();
    // The floor keeps the division finite for a zero or negative scale.
    const float ppu = std::max(sprite.pixelsPerUnit, 1e-3f);
    return {r.z / ppu, r.w / ppu};
}

const Mesh* SpriteRenderer::RenderMesh() const {
    if (!sprite.texture || sprite.texture->width() <= 0 || sprite.texture->height() <= 0) return nullptr;
    // The own material shows whatever sprite is set now; a material put in its place brings its own texture.
    if (material() == own_.get()) own_->mainTexture = sprite.texture;
    const Shape shape{sprite.texture.get(),
                      sprite.texture->width(),
                      sprite.texture->height(),
                      PixelRect(),
                      sprite.pivot,
                      sprite.pixelsPerUnit,
                      color,
                      flipX,
                      flipY};
    if (shape == built_ && !quad_.positions.empty()) return &quad_;
    built_ = shape;
    // The pivot is a fraction of the size: 64 × 32 pixels at 100 per unit with pivot (0.5, 0.5)
    // run from (-0.32, -0.16) to (0.32, 0.16).
    const Vector2 s = size(), lo = -sprite.pivot * s, hi = lo + s;
    const Vector2 texSize{static_cast<float>(sprite.texture->width()),
                          static_cast<float>(sprite.texture->height())};
    Vector2 uvLo = Vector2(shape.rect) / texSize,
            uvHi = (Vector2(shape.rect) + Vector2(shape.rect.z, shape.rect.w)) / texSize;
    // Flipping swaps texture coordinates rather than corners, so the outline and winding stay as
    // they are.
    if (flipX) std::swap(uvLo.x, uvHi.x);
    if (flipY) std::swap(uvLo.y, uvHi.y);
    // Bottom-left, top-left, top-right, bottom-right: clockwise seen from -z.
    quad_.positions = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    quad_.uvs = {{uvLo.x, uvLo.y}, {uvLo.x, uvHi.y}, {uvHi.x, uvHi.y}, {uvHi.x, uvLo.y}};
    quad_.normals.assign(4, Vec3::back);
    quad_.colors.assign(4, color);
    quad_.subMeshes = {{0, 1, 2, 0, 2, 3}};
    quad_.RecalculateBounds();
    quad_.MarkChanged();
    return &quad_;
}

}  // namespace tv
