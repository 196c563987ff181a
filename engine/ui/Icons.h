#pragma once
// The game's icons, drawn in code from signed distances: white shapes on clear pixels, tinted by
// the image that shows them. Each is drawn once per run, on first use.
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace tv {
class Texture;
}

namespace tv::Icons {

inline constexpr int kSize = 128;  // pixels across; y runs up

// The shapes, as signed distances in pixels (negative inside).
float Circle(Vector2 p, Vector2 centre, float radius);
float Ring(Vector2 p, Vector2 centre, float radius, float width);
float Segment(Vector2 p, Vector2 a, Vector2 b, float width);
// A box of half size `half` turned by `degrees` about `centre`, filled; with corners rounded by `round`.
float Box(Vector2 p, Vector2 centre, Vector2 half, float degrees = 0, float round = 0);
// The same box as an outline `width` wide.
float BoxOutline(Vector2 p, Vector2 centre, Vector2 half, float degrees, float width);
// An arrow head (two strokes) at `tip` pointing along `dir`.
float Head(Vector2 p, Vector2 tip, Vector2 dir, float size, float width);

// A white icon of `distance`, smoothed over one pixel.
std::shared_ptr<Texture> Draw(const std::function<float(Vector2)>& distance);

// The icon called `name`: "Disc", "Ring", "Gas", "Brake", "Handbrake", "Nitro", "Gear", "Reset",
// "Enter", "Exit", "Jump", "Left", "Right", "Wheel", "Tilt", "Buttons", "Lock", "Dial", and the
// phone's "Phone", "Camera", "Gallery", "Music", "Globe", "Trophy", "Gamepad", "Star", "Battery",
// "Down". Null for another name.
std::shared_ptr<Texture> Get(const std::string& name);

}  // namespace tv::Icons
