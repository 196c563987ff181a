/*
 * Clear records its colour on the target chosen by BeginPass, or in screenClear_ when that is
 * null; ReadPixels fills a whole texture with the recorded colour.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/RenderTexture.h"

namespace tv {

void NullBackend::Clear(std::optional<Color> color) {
    if (!color) return;
    if (target_)
        target_->SetLastClearColor(*color);
    else
        screenClear_ = *color;
}

void NullBackend::ReadPixels(const RenderTexture* source, Texture& out) {
    if (source)
        FillTexture(out, source->width(), source->height(), source->lastClearColor());
    else
        FillTexture(out, width_, height_, screenClear_);
}

}  // namespace tv
