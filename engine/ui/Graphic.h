#pragma once
// Base of every widget that draws: a colour (with alpha), whether touches stop on it, and the
// quads it draws in its own rect.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace tv {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Only graphics with this set are found by touches (and block the widgets under them).
    bool raycastTarget = true;
    // Multiplies the colour; a selectable widget sets it to show pressed or disabled.
    Color tint = Color::White();

    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    RectTransform* rectTransform() const;

    // Appends the graphic's quads with corners in its own space (canvas units); `pixelsPerUnit`
    // is the canvas scale, for graphics that draw pixel-exact (text).
    virtual void Populate(std::vector<UiQuad>& out, const UiRect& rect, float pixelsPerUnit) = 0;
    void VisitFields(FieldVisitor& v) const override { v.Field("alpha", color.a); }

protected:
    // A quad over `r` with the whole texture (or plain colour).
    static UiQuad Quad(const UiRect& r, const Color& c, const Texture* texture = nullptr,
                       Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
};

// A graphic as the latest layout placed it: with the screen box it is clipped to, if any.
struct PlacedGraphic {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;  // the graphic's
    UiRect clip;
    bool clipped = false;
    bool Contains(Vector2 screen) const;
};

}  // namespace tv
