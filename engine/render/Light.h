#pragma once
// The sun: a directional light shining along its object's forward axis. The render system uses
// the first active one it finds; without one the scene has ambient light only.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace tv {

class Light : public Component {
public:
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    // Casts soft shadows of the renderers that cast them, round the camera, while the player
    // has shadows on (RenderSystem::shadowsEnabled).
    bool shadows = false;

    // Unit vector from the lit surfaces towards the light.
    Vector3 towardLight() const;
    // The first enabled light of the loaded scenes; null when there is none.
    static Light* Sun();
};

}  // namespace tv
