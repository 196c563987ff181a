#pragma once
// A light shining along its object's forward axis: the sun (directional; the render system uses
// the first active one it finds, without one the scene has ambient light only), or a spot or
// point light reaching `range` metres (a car's headlights), of which the forward renderer gives
// each drawn part the few nearest.
enum class LightType { Directional, Spot, Point };

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace tv {

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    float range = 10;      // spot and point: metres, fading to nothing there
    float spotAngle = 60;  // spot: the whole cone in degrees; its outer fifth softens to dark
    // Casts soft shadows of the renderers that cast them, round the camera, while the player
    // has shadows on (RenderSystem::shadowsEnabled).
    bool shadows = false;

    // Unit vector from the lit surfaces towards the light.
    Vector3 towardLight() const;
    // The first enabled directional light of the active objects; null when there is none.
    static Light* Sun();

    // On and off the render system's list.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tv
