#pragma once
// A sprite (or plain colour) over the widget's rect; a filled image shows only part of it, cut
// across or up, as progress bars and timers do.
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace tv {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Sprite sprite;  // no texture: plain colour (its pivot and pixels per unit play no part here)
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0: fills from the left (bottom), 1: from the right (top).
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1

    void Populate(std::vector<UiQuad>& out, const UiRect& rect, float pixelsPerUnit) override;
    void VisitFields(FieldVisitor& v) const override;
};

}  // namespace tv
