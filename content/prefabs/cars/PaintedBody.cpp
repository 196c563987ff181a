/*
 * Sets the material's colour every frame, so swapping its texture needs no notification.
 */
#include "content/prefabs/cars/PaintedBody.h"

#include "engine/render/Material.h"

namespace tv::cars {

void PaintedBody::LateUpdate() {
    if (material) material->color = material->mainTexture ? Color::White() : paint;
}

}  // namespace tv::cars
