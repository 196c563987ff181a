#pragma once
// An image cameras draw into. Its colour texture can be put on materials; ReadPixels copies the
// drawn pixels to the CPU (the clear colour without a drawing back end).
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <memory>

namespace tv {

class RenderTexture : public Object {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The texture a material samples to show this image; it holds no CPU pixels.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void ReadPixels(Texture& out) const;

    // The colour the last clear of this image used (null back end, read-back without drawing).
    Color lastClearColor() const { return lastClear_; }
    void SetLastClearColor(const Color& c) { lastClear_ = c; }

private:
    int width_, height_;
    std::shared_ptr<Texture> texture_;
    Color lastClear_ = Color::Clear();
};

// Fills `out` (resized to width × height) with one colour.
void FillTexture(Texture& out, int width, int height, const Color& c);

}  // namespace tv
