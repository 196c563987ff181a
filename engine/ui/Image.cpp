#include "engine/ui/Image.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace tv {

void Image::Populate(std::vector<UiQuad>& out, const UiRect& rect, float) {
    if (type == Type::Simple) {
        out.push_back(Quad(rect, drawColor(), sprite.get()));
        return;
    }
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    UiRect r = rect;
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    const float cut = rect.size()[axis] * amount;
    if (fillOrigin == 0) {
        r.max[axis] = rect.min[axis] + cut;
        uvMax[axis] = amount;
    } else {
        r.min[axis] = rect.max[axis] - cut;
        uvMin[axis] = 1 - amount;
    }
    out.push_back(Quad(r, drawColor(), sprite.get(), uvMin, uvMax));
}

void Image::VisitFields(FieldVisitor& v) const {
    Graphic::VisitFields(v);
    v.Field("fillAmount", fillAmount);
}

}  // namespace tv
