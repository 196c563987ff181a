#pragma once
// Draws a rectangle of a texture as a flat quad facing -z (towards a camera looking along +z),
// tinted and optionally mirrored. Sized in world units by the sprite's pixels per unit.
#include "engine/render/Renderer.h"

#include <memory>

namespace tv {

class Texture;

struct Sprite {
    std::shared_ptr<Texture> texture;
    Vector4 rect{0, 0, 0,
                 0};  // x, y, width, height in texture pixels (bottom-left origin); 0 size: whole texture
    Vector2 pivot{0.5f, 0.5f};  // the point of the rectangle at the object's origin, 0..1
    float pixelsPerUnit = 100;
};

class SpriteRenderer : public Renderer {
public:
    // Starts with a blended material of its own, which shows the sprite's texture.
    SpriteRenderer();

    Sprite sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;

    const Mesh* RenderMesh() const override;
    // The quad's size in world units.
    Vector2 size() const;

private:
    struct Shape {
        const Texture* texture = nullptr;
        int textureWidth = 0, textureHeight = 0;
        Vector4 rect{0};
        Vector2 pivot{0};
        float pixelsPerUnit = 0;
        Color color;
        bool flipX = false, flipY = false;
        bool operator==(const Shape&) const = default;
    };
    Vector4 PixelRect() const;

    std::shared_ptr<Material> own_;
    mutable Mesh quad_;
    mutable Shape built_;
};

}  // namespace tv
