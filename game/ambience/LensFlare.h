#pragma once
// A light's flare: its brightness (set by the camera's LensCamera every frame) and its glow, a
// soft additive-looking sprite on the screen over the light, fading with the brightness. A flare
// whose light is hidden from the camera behind something solid shows no glow.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace tv {
class Camera;
class Image;
class Light;
}  // namespace tv

class LensFlare : public tv::Component {
public:
    float brightness = 0.f;
    // Whether the camera sees the light: nothing solid lies between them (checked by LensCamera,
    // a few flares a frame). A flare starts unseen until its first check.
    bool visible = false;
    tv::Color color{1.f, 0.93f, 0.75f, 1.f};
    float size = 220.f;         // canvas units across at full brightness
    tv::Image* glow = nullptr;  // a widget of a canvas; hidden while the light is off screen
    // A directional light (the sun) has no place of its own: its flare keeps `sunDistance`
    // metres from the camera along the direction towards it, which sets its brightness.
    tv::Ref<tv::Light> sun;
    float sunDistance = 0.f;

    // How strongly the glow shows for a brightness: fully from an eighth on (a lamp 16 m away).
    static float Strength(float brightness);
    // Whether the glow would show at all: bright enough (below, a lamp past 100 m has none).
    bool Bright() const;
    // Places the glow over the light as `camera` sees it.
    void Show(const tv::Camera& camera);
    void VisitFields(tv::FieldVisitor& v) const override;
};
