/*
 * Draws one quad over the widget's rect, or over part of it when filled, with texture coordinates
 * taken from the sprite's pixel rect.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace tv {

void Image::Populate(std::vector<UiQuad>& out, const UiRect& rect, float) {
    // The sprite's rectangle of its texture in texture coordinates.
    const Texture* texture = sprite.texture.get();
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    // A sprite rect without width or height leaves the coordinates at 0 to 1, the whole texture.
    if (texture && sprite.rect.z > 0 && sprite.rect.w > 0 && texture->width() > 0 && texture->height() > 0) {
        const Vector2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        uvMin = Vector2{sprite.rect.x, sprite.rect.y} / size;
        uvMax = uvMin + Vector2{sprite.rect.z, sprite.rect.w} / size;
    }
    if (type == Type::Simple) {
        out.push_back(Quad(rect, drawColor(), texture, uvMin, uvMax));
        return;
    }
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    UiRect r = rect;
    // Rect and texture coordinates are cut by the same share, so the picture is cropped, not
    // squeezed: at 0.25 a bar from x 0 to 200 ends at 50 with origin 0, else starts at 150.
    const float cut = rect.size()[axis] * amount, uvCut = (uvMax[axis] - uvMin[axis]) * amount;
    if (fillOrigin == 0) {
        r.max[axis] = rect.min[axis] + cut;
        uvMax[axis] = uvMin[axis] + uvCut;
    } else {
        r.min[axis] = rect.max[axis] - cut;
        uvMin[axis] = uvMax[axis] - uvCut;
    }
    out.push_back(Quad(r, drawColor(), texture, uvMin, uvMax));
}

void Image::VisitFields(FieldVisitor& v) const {
    Graphic::VisitFields(v);
    v.Field("fillAmount", fillAmount);
}

}  // namespace tv
