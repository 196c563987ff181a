#pragma once
// Draws its object's graphic once more underneath, offset and in one colour. Game code also
// reads `effectColor` to tell a marked slot from the others.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace tv {

class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};  // canvas units
};

}  // namespace tv
