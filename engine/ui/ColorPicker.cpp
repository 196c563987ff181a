/*
 * Keeps a colour as hue, saturation, value and alpha, and shows it with small textures stretched
 * over three columns. A press chooses the column, then presses and drags both go through Pick,
 * which turns the position into values for SetHSV. SetHSV clamps them, runs the handlers and marks
 * the textures dirty; the next Populate repaints them before it adds its quads. Split serves both
 * drawing and hit testing, so the two agree.
 */
#include "engine/ui/ColorPicker.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
constexpr int kSquareSide = 32, kBarLength = 64;

bool Inside(const UiRect& r, Vector2 p) {
    return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y;
}
// Where x lies between lo and hi, as 0..1. Points beyond an end stick to it, and an empty span
// gives 0 instead of dividing by zero.
float Along(float lo, float hi, float x) {
    return hi > lo ? std::clamp((x - lo) / (hi - lo), 0.f, 1.f) : 0.f;
}
}  // namespace

ColorPicker::ColorPicker()
    : square_(std::make_shared<Texture>(kSquareSide, kSquareSide)),
      hueBar_(std::make_shared<Texture>(1, kBarLength)),
      alphaBar_(std::make_shared<Texture>(1, kBarLength)) {
    // The hue bar doesn't depend on the chosen colour, so it is painted once here; Paint redoes
    // the other two.
    for (int y = 0; y < kBarLength; ++y)
        hueBar_->SetPixel(0, y, HSVToRGB(static_cast<float>(y) / (kBarLength - 1), 1, 1));
    hueBar_->Apply();
}

ColorPicker::~ColorPicker() = default;

Color ColorPicker::HSVToRGB(float h, float s, float v, float a) {
    // Hue wraps, so 1 is red like 0. Hue 0.25 becomes 1.5: sector 1, f = 0.5, which at full
    // saturation and value gives (0.5, 1, 0).
    h = (h - std::floor(h)) * 6.f;
    // A tiny negative hue can round up to exactly 6 above; the remainder takes it back to sector
    // 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

void ColorPicker::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    v = hi;
    s = hi > 0 ? d / hi : 0;
    if (d <= 0) {
        h = 0;
        return;
    }
    // The largest channel picks the base, 0, 2 or 4 sixths. (0, 0.5, 1) gives 4 - 0.5 = 3.5, a hue
    // of about 0.583; (1, 0, 0.5) gives -0.5, which wraps to about 0.917.
    if (hi == c.r)
        h = (c.g - c.b) / d;
    else if (hi == c.g)
        h = 2 + (c.b - c.r) / d;
    else
        h = 4 + (c.r - c.g) / d;
    h /= 6;
    if (h < 0) h += 1;
}

Color ColorPicker::color() const { return HSVToRGB(h_, s_, v_, a_); }

void ColorPicker::SetHSV(float h, float s, float v, float a) {
    const Color before = color();
    const float oldHue = h_;
    h_ = std::clamp(h, 0.f, 1.f), s_ = std::clamp(s, 0.f, 1.f), v_ = std::clamp(v, 0.f, 1.f);
    a_ = std::clamp(a, 0.f, 1.f);
    // The hue is compared on its own because on a grey or black it can change without changing the
    // colour. The square must then be repainted, though the handlers don't run.
    dirty_ = dirty_ || oldHue != h_ || before != color();
    if (before != color()) onValueChanged.Invoke(color());
}

void ColorPicker::SetColor(const Color& c) {
    float h = 0, s = 0, v = 0;
    RGBToHSV(c, h, s, v);
    // A grey has no hue of its own: keep the current one, so the square does not jump.
    SetHSV(s > 0 ? h : h_, s, v, c.a);
}

void ColorPicker::Paint() {
    // Saturation grows to the right and value upwards. Dividing by the side less one lets the edge
    // pixels reach exactly 0 and 1.
    for (int y = 0; y < kSquareSide; ++y)
        for (int x = 0; x < kSquareSide; ++x)
            square_->SetPixel(x, y, HSVToRGB(h_, x / (kSquareSide - 1.f), y / (kSquareSide - 1.f)));
    square_->Apply();
    const Color c = HSVToRGB(h_, s_, v_);
    for (int y = 0; y < kBarLength; ++y) alphaBar_->SetPixel(0, y, {c.r, c.g, c.b, y / (kBarLength - 1.f)});
    alphaBar_->Apply();
    dirty_ = false;
}

ColorPicker::Areas ColorPicker::Split(const UiRect& r) {
    const float w = r.width();
    const auto column = [&](float from, float to) {
        return UiRect{{r.min.x + from * w, r.min.y}, {r.min.x + to * w, r.max.y}};
    };
    // A widget 200 units wide gets the square at 0..152, the hue bar at 160..176 and the alpha bar
    // at 184..200.
    return {column(0, 0.76f), column(0.8f, 0.88f), column(0.92f, 1)};
}

void ColorPicker::Populate(std::vector<UiQuad>& out, const UiRect& rect, float ppu) {
    if (dirty_) Paint();
    const Areas a = Split(rect);
    // Only the alpha of the draw colour is used, so the picker can fade without its colours being
    // tinted.
    const float tint = drawColor().a;
    const Color white{1, 1, 1, tint}, black{0, 0, 0, tint}, backing{0.35f, 0.35f, 0.35f, tint};
    out.push_back(Quad(a.square, white, square_.get()));
    out.push_back(Quad(a.hue, white, hueBar_.get()));
    // The grey goes under the alpha strip, whose see-through lower end would otherwise show
    // whatever is behind the widget.
    out.push_back(Quad(a.alpha, backing));
    out.push_back(Quad(a.alpha, white, alphaBar_.get()));
    // Markers: a ringed dot on the square, a bar across each strip; about 3 pixels thick.
    const float t = 3.f / std::max(ppu, 1e-3f);
    const Vector2 dot{a.square.min.x + s_ * a.square.width(), a.square.min.y + v_ * a.square.height()};
    // Black first, then a smaller white quad over it, leaves a dark rim that keeps the marker
    // visible on light colours.
    out.push_back(Quad({dot - 3 * t, dot + 3 * t}, black));
    out.push_back(Quad({dot - 2 * t, dot + 2 * t}, white));
    for (auto [strip, at] : {std::pair{a.hue, h_}, std::pair{a.alpha, a_}}) {
        const float y = strip.min.y + at * strip.height();
        out.push_back(Quad({{strip.min.x - t, y - t}, {strip.max.x + t, y + t}}, black));
        out.push_back(Quad({{strip.min.x, y - t / 2}, {strip.max.x, y + t / 2}}, white));
    }
}

void ColorPicker::Pick(Vector2 screen) {
    auto* rt = rectTransform();
    if (!rt) return;
    const Vector2 p = rt->ScreenToLocal(screen);
    const Areas a = Split(rt->rect());
    // The column comes from the press, not from the present position, so a drag that strays
    // outside keeps changing the same values.
    switch (dragging_) {
        case Part::Square:
            SetHSV(h_, Along(a.square.min.x, a.square.max.x, p.x), Along(a.square.min.y, a.square.max.y, p.y),
                   a_);
            break;
        case Part::Hue:
            SetHSV(Along(a.hue.min.y, a.hue.max.y, p.y), s_, v_, a_);
            break;
        case Part::Alpha:
            SetHSV(h_, s_, v_, Along(a.alpha.min.y, a.alpha.max.y, p.y));
            break;
        case Part::None:
            break;
    }
}

void ColorPicker::OnPointerDown(const PointerEvent& e) {
    auto* rt = rectTransform();
    if (!rt) return;
    const Vector2 p = rt->ScreenToLocal(e.position);
    const Areas a = Split(rt->rect());
    // Set before Pick, which reads it. A press in a gap between columns selects None, and dragging
    // on from there changes nothing.
    dragging_ = Inside(a.square, p)  ? Part::Square
                : Inside(a.hue, p)   ? Part::Hue
                : Inside(a.alpha, p) ? Part::Alpha
                                     : Part::None;
    Pick(e.position);
}

void ColorPicker::OnDrag(const PointerEvent& e) { Pick(e.position); }

void ColorPicker::VisitFields(FieldVisitor& v) const {
    Graphic::VisitFields(v);
    v.Field("hue", h_);
    v.Field("saturation", s_);
    v.Field("value", v_);
    v.Field("alpha", a_);
}

}  // namespace tv
