#pragma once
// A car body shows its default paint through its material's colour until a body texture is put on
// the material (the garage's plain or painted texture, the painting screen's canvas); the texture
// then carries the colour alone, so the two never multiply.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <memory>

namespace tv {
class Material;
}

namespace tv::cars {

class PaintedBody : public Component {
public:
    Color paint;
    std::shared_ptr<Material> material;

    void LateUpdate() override;
};

}  // namespace tv::cars
