#pragma once
// A vertical colour gradient over the widget's rect through three colour keys: `keys[0]` at the
// top, `keys[1]` in the middle, `keys[2]` at the bottom; drawn as thin bands blended between them.
#include "engine/ui/Graphic.h"

#include <array>

namespace tv {

class Gradient : public Graphic {
public:
    std::array<Color, 3> keys{Color::White(), Color::White(), Color::White()};

    // The blended colour at `t` from the top (0) to the bottom (1).
    Color Evaluate(float t) const;
    void Populate(std::vector<UiQuad>& out, const UiRect& rect, float pixelsPerUnit) override;
};

}  // namespace tv
