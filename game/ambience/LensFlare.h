#pragma once
// A light's flare: its brightness (set by the camera's LensCamera every frame) and its glow, a
// soft additive-looking sprite on the screen over the light, fading with the brightness.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace tv {
class Camera;
class Image;
}  // namespace tv

class LensFlare : public tv::Component {
public:
    float brightness = 0.f;
    tv::Color color{1.f, 0.93f, 0.75f, 1.f};
    float size = 220.f;         // canvas units across at full brightness
    tv::Image* glow = nullptr;  // a widget of a canvas; hidden while the light is off screen

    // How strongly the glow shows for a brightness: fully from an eighth on (a lamp 16 m away).
    static float Strength(float brightness);
    // Places the glow over the light as `camera` sees it.
    void Show(const tv::Camera& camera);
    void VisitFields(tv::FieldVisitor& v) const override;
};
