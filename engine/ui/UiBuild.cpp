/*
 * Assembles widgets from game objects, rects, images and text. The larger builders stack on the
 * smaller ones: Anchored makes the object, Panel adds an image, LabelledPanel a label and
 * LabelledButton a Button. IconPlate and Stick also begin with a Panel and hang child images under
 * it. Sizes and offsets inside these round controls are fractions of the diameter, so they scale
 * as a whole, apart from a lower limit on the label's font size.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace tv::UiBuild {

GameObject* Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    // Equal anchors do not stretch, so sizeDelta alone is the widget's size.
    rt->SetAnchors(anchor, anchor);
    // With the pivot at the anchor, `pos` is the gap between matching corners or edges: anchor {1,
    // 1} with pos {-10, -10} puts the widget's top right corner 10 in from the parent's top and
    // right sides.
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>()->Stretch();
    return g;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color) {
    auto* image = Anchored(name, parent, anchor, pos, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* BoldText(GameObject* on, const std::string& text, float fontSize, TextAnchor align) {
    auto* t = on->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

Text* FilledLabel(GameObject* parent, const std::string& text, float fontSize) {
    return BoldText(Stretched("Text", parent->transform()), text, fontSize);
}

Labelled LabelledPanel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                       Color color, const std::string& text, float fontSize) {
    Image* image = Panel(name, parent, anchor, pos, size, color);
    return {image, text.empty() ? nullptr : FilledLabel(image->gameObject(), text, fontSize)};
}

Button* LabelledButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                       Color color, const std::string& text, float fontSize) {
    return LabelledPanel(name, parent, anchor, pos, size, color, text, fontSize)
        .image->gameObject()
        ->AddComponent<Button>();
}

namespace {

// An image of the icon `icon` over its parent's middle, `size` across, taking no touches.
Image* IconImage(const std::string& name, Transform* parent, const std::string& icon, Vector2 pos, float size,
                 Color color) {
    Image* image = Panel(name, parent, kCentre, pos, {size, size}, color);
    image->sprite.texture = Icons::Get(icon);
    image->raycastTarget = false;
    return image;
}

}  // namespace

Labelled IconPlate(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, float diameter,
                   Color color, const std::string& icon, const std::string& text) {
    Image* plate = Panel(name, parent, anchor, pos, {diameter, diameter}, color);
    plate->sprite.texture = Icons::Get("Disc");
    IconImage("Outline", plate->transform(), "Ring", {0, 0}, diameter, kControlOutline);
    // At a diameter of 100 the icon is 50 across with its centre 8 above the middle, so it spans
    // 33 to 83 from the bottom. The label below spans 10 to 30 and stays clear of it.
    IconImage("Icon", plate->transform(), icon, {0, diameter * 0.08f}, diameter * 0.5f, Color::White());
    Text* label = nullptr;
    if (!text.empty()) {
        GameObject* g = Anchored("Text", plate->transform(), kBottom, {0, diameter * 0.1f},
                                 {diameter * 0.9f, diameter * 0.2f});
        // The lower limit takes over below a diameter of 100: at 60 the fraction would give 7.8,
        // and 13 is used.
        label = BoldText(g, text, std::max(13.f, diameter * 0.13f));
    }
    return {plate, label};
}

Joystick* Stick(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, float diameter,
                Color color) {
    Image* pad = Panel(name, parent, anchor, pos, {diameter, diameter}, color);
    pad->sprite.texture = Icons::Get("Disc");
    IconImage("Ring", pad->transform(), "Ring", {0, 0}, diameter, kControlOutline);
    Image* knob =
        IconImage("Knob", pad->transform(), "Disc", {0, 0}, diameter * 0.42f, {0.88f, 0.9f, 0.93f, 0.85f});
    // A child of the knob, so it travels with it, while the pad's own ring stays in place.
    IconImage("Outline", knob->transform(), "Ring", {0, 0}, diameter * 0.42f, kControlOutline);
    // IconImage turns touches off for the rings and the knob, so the Joystick goes on the pad.
    auto* stick = pad->gameObject()->AddComponent<Joystick>();
    stick->knob = knob->GetComponent<RectTransform>();
    // The knob's edge passes the rim at full push: with a diameter of 150 its centre goes 50 out
    // and its radius is 31.5, reaching 81.5 against the pad's 75.
    stick->range = diameter / 3;
    return stick;
}

}  // namespace tv::UiBuild
