/*
 * Draws one quad over the whole rect, turning `uvRect` from corner and size into two corners.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"

namespace tv {

void RawImage::Populate(std::vector<UiQuad>& out, const UiRect& rect, float) {
    out.push_back(Quad(rect, drawColor(), texture.get(), {uvRect.x, uvRect.y},
                       {uvRect.x + uvRect.z, uvRect.y + uvRect.w}));
}

}  // namespace tv
