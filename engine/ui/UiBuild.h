#pragma once
// Builders for the widgets every screen repeats: an object pinned to an anchor of its parent, a
// bold label across its parent, a coloured panel, a panel with a label, a button. They carry no
// look of their own: colours and font sizes come from the caller.
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

#include <string>

namespace tv {
class Button;
class GameObject;
class Image;
class Joystick;
class Transform;
}  // namespace tv

namespace tv::UiBuild {

inline constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
inline constexpr Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f},
    kRight{1, 0.5f};

// An object anchored and pivoted at `anchor` of its parent, `pos` from there, `size` big.
GameObject* Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size);
// An object covering its parent.
GameObject* Stretched(const std::string& name, Transform* parent);
// An image in `color` on an anchored object.
Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color);
// Bold text on `on`. Labels never take touches, so what lies under them still can.
Text* BoldText(GameObject* on, const std::string& text, float fontSize,
               TextAnchor align = TextAnchor::MiddleCenter);
// A centred bold label, "Text", covering `parent`.
Text* FilledLabel(GameObject* parent, const std::string& text, float fontSize);

struct Labelled {
    Image* image;
    Text* label;  // null without text
};
// A panel with `text` as its filled label; no label for empty text.
Labelled LabelledPanel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                       Color color, const std::string& text, float fontSize);
// A labelled panel that is pressed as a button.
Button* LabelledButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                       Color color, const std::string& text, float fontSize);

// The light outline round the on-screen controls, which keeps them visible on dark ground.
inline constexpr Color kControlOutline{1, 1, 1, 0.6f};

// A round control plate `diameter` across in `color`, with the light outline ("Outline"), the
// icon named `icon` (engine/ui/Icons) in its upper part ("Icon") and `text` small beneath
// ("Text"). Only the plate takes touches.
Labelled IconPlate(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, float diameter,
                   Color color, const std::string& icon, const std::string& text);
// The on-screen stick `diameter` across: a ring on a faint disc and the knob ("Knob") it moves,
// which goes `diameter` / 3 from the centre at full push.
Joystick* Stick(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, float diameter,
                Color color);

}  // namespace tv::UiBuild
