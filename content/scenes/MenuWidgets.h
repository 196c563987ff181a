#pragma once
// The menu scenes' widgets in the game's dark-panel look, in the 1280 × 720 reference canvas,
// built on the engine's UI builders.
#include "engine/ui/UiBuild.h"

#include <string>

class Admob_Button;
namespace tv {
class Button;
class GameObject;
class Image;
}  // namespace tv

namespace menu_widgets {

inline constexpr tv::Color kPanel{0.05f, 0.06f, 0.08f, 0.82f};
inline constexpr tv::Color kButton{0.12f, 0.13f, 0.16f, 0.92f};
inline constexpr tv::Color kAccent{1.f, 0.45f, 0.1f, 1};
inline constexpr tv::Color kGold{1.f, 0.8f, 0.2f, 1}, kMoney{0.35f, 0.85f, 0.4f, 1};

using tv::UiBuild::kBottom, tv::UiBuild::kBottomLeft, tv::UiBuild::kBottomRight, tv::UiBuild::kCentre,
    tv::UiBuild::kLeft, tv::UiBuild::kRight, tv::UiBuild::kTop, tv::UiBuild::kTopLeft, tv::UiBuild::kTopRight;

// A full-screen canvas root named "Canvas".
tv::GameObject* MakeCanvas();
// An object anchored and pivoted at `anchor` of its parent, `pos` from there, `size` big.
tv::GameObject* Widget(const std::string& name, tv::GameObject* parent, tv::Vector2 anchor, tv::Vector2 pos,
                       tv::Vector2 size);
tv::Image* Panel(const std::string& name, tv::GameObject* parent, tv::Vector2 anchor, tv::Vector2 pos,
                 tv::Vector2 size, tv::Color color = kPanel);
// A bold label; with no size it fills its parent. Labels never take touches.
tv::Text* Label(const std::string& name, tv::GameObject* parent, const std::string& text, float fontSize,
                tv::TextAnchor align = tv::TextAnchor::MiddleCenter, tv::Vector2 anchor = kCentre,
                tv::Vector2 pos = {0, 0}, tv::Vector2 size = {0, 0});

struct Pressable {
    tv::Button* button;
    tv::Text* label;  // null without text
};
// An object covering its parent.
tv::GameObject* FullScreen(const std::string& name, tv::GameObject* parent);
Pressable MakeButton(const std::string& name, tv::GameObject* parent, tv::Vector2 anchor, tv::Vector2 pos,
                     tv::Vector2 size, const std::string& text, tv::Color color = kButton,
                     float fontSize = 24);

// A balance box at the top right (`pos` from there) showing the profile integer `key`.
// A balance box: an icon of `icon`'s colour and the amount in a text named `textName`.
tv::Text* BalanceBox(tv::GameObject* parent, const std::string& name, const std::string& textName,
                     tv::Vector2 anchor, tv::Vector2 pos, tv::Color icon);
void AddBalance(tv::GameObject* parent, const std::string& name, const std::string& key, tv::Vector2 pos,
                tv::Color icon);
// The padlock of a locked card, `size` across: the game's padlock in gold on a dark disc. It
// takes no touches.
tv::GameObject* Padlock(const std::string& name, tv::GameObject* parent, tv::Vector2 anchor, tv::Vector2 pos,
                        float size);

// The notification line's band: under the top bar, clear of the corners; no title or button
// of a scene lies in it.
inline constexpr float kNoteBandTop = 90, kNoteBandHeight = 50, kNoteBandWidth = 960;
inline constexpr float kBelowNoteBand = kNoteBandTop + kNoteBandHeight + 10;  // the first free row
// The scene's notification line, "TextNote", in its band near the top of the canvas.
void AddNotificationLine(tv::GameObject* canvas);

// The gold video: the button "RewardVideoButton" (returned), at the top right (`pos` from there)
// where the painting fee's hint points, opens the hidden "RewardVideoPanel",
// whose "WatchVideo" shows the video and whose "ClosePanel" hides it again.
tv::GameObject* AddGoldVideo(tv::GameObject* canvas, Admob_Button* ads, tv::Vector2 pos = {-16, -160});

}  // namespace menu_widgets
