#include "engine/ui/Gradient.h"

#include <algorithm>

namespace tv {
namespace {
// Enough bands that no step shows on a full-screen backdrop.
constexpr int kBands = 48;

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    return t < 0.5f ? Mix(keys[0], keys[1], t * 2) : Mix(keys[1], keys[2], t * 2 - 1);
}

void Gradient::Populate(std::vector<UiQuad>& out, const UiRect& rect, float) {
    const float step = rect.height() / kBands;
    const Color tint = drawColor();
    for (int i = 0; i < kBands; ++i) {
        // Bands run down from the top (the rect's max y).
        const UiRect band{{rect.min.x, rect.max.y - step * float(i + 1)},
                          {rect.max.x, rect.max.y - step * float(i)}};
        const Color c = Evaluate((float(i) + 0.5f) / kBands);
        out.push_back(Quad(band, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}));
    }
}

}  // namespace tv
