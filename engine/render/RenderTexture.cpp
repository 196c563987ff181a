/*
 * Pairs a size of at least 1 × 1 with a colour texture that keeps no CPU pixels, and reads the
 * image back through the active back end or, without one, as a flat fill.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace tv {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      texture_(std::make_shared<Texture>(width_, height_, TextureFormat::RGBA32)) {
    // The image lives only on the GPU; ReadPixels copies it out.
    texture_->readable = false;
    texture_->ReleasePixels();
}

void RenderTexture::ReadPixels(Texture& out) const {
    if (auto* b = RenderBackend::Active())
        b->ReadPixels(this, out);
    else
        FillTexture(out, width_, height_, lastClear_);
}

void FillTexture(Texture& out, int width, int height, const Color& c) {
    // A texture of the right size whose pixels were released is resized too, so that SetPixel has
    // storage.
    if (out.width() != width || out.height() != height || !out.hasPixels()) out.Resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.SetPixel(x, y, c);
    out.Apply();
}

}  // namespace tv
