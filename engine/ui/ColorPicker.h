#pragma once
// A colour chooser: a saturation/value square for the current hue, a hue bar and an alpha bar,
// side by side across the widget. Dragging in one of them sets its values; the colour is read
// as hue, saturation, value, alpha (each 0..1) or as RGBA.
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

#include <memory>

namespace tv {

class Texture;

class ColorPicker : public Graphic, public PointerHandler {
public:
    ColorPicker();
    ~ColorPicker() override;

    UiEvent<const Color&> onValueChanged;

    float hue() const { return h_; }
    float saturation() const { return s_; }
    float value() const { return v_; }
    float alpha() const { return a_; }
    Color color() const;
    // Each clamped to 0..1; the handlers run when the colour changed.
    void SetHSV(float hue, float saturation, float value, float alpha = 1);
    void SetColor(const Color& c);

    static Color HSVToRGB(float h, float s, float v, float a = 1);
    // Hue 0 for greys.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);

    void Populate(std::vector<UiQuad>& out, const UiRect& rect, float pixelsPerUnit) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void VisitFields(FieldVisitor& v) const override;

private:
    enum class Part { None, Square, Hue, Alpha };
    struct Areas {
        UiRect square, hue, alpha;
    };
    static Areas Split(const UiRect& r);
    void Pick(Vector2 screen);
    void Paint();

    float h_ = 0, s_ = 1, v_ = 1, a_ = 1;
    Part dragging_ = Part::None;
    std::shared_ptr<Texture> square_, hueBar_, alphaBar_;
    bool dirty_ = true;
};

}  // namespace tv
