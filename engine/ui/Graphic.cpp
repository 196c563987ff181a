/*
 * Turns a rect into a textured, coloured quad for the draw list, and tests screen points against a
 * placed widget.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tv {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

UiQuad Graphic::Quad(const UiRect& r, const Color& c, const Texture* texture, Vector2 uvMin, Vector2 uvMax) {
    UiQuad q;
    const auto corners = r.corners();
    for (int i = 0; i < 4; ++i) q.corners[i] = corners[static_cast<size_t>(i)];
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = c;
    q.texture = texture;
    return q;
}

bool PlacedGraphic::Contains(Vector2 p) const {
    // The clip box is tested in screen space, its edges counting as inside; `clip` is ignored
    // unless `clipped` is set.
    if (clipped && (p.x < clip.min.x || p.x > clip.max.x || p.y < clip.min.y || p.y > clip.max.y))
        return false;
    return rect->ContainsScreenPoint(p);
}

}  // namespace tv
