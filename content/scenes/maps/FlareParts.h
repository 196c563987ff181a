#pragma once
// What every map's flares are set up with: the canvas their glows are drawn on (under the map's
// controls), a hidden glow per flare, and the LensCamera on each main camera that drives them.
#include <memory>
#include <vector>

class LensFlare;

namespace tv {
class Image;
class Texture;
class Transform;
}  // namespace tv

namespace maps {

// A full-screen canvas named `name`, drawn under the map's controls.
tv::Transform* FlareCanvas(const char* name);
// A glow widget on `canvas` showing `texture`, hidden until its flare shows it; clicks pass through.
tv::Image* GlowPanel(tv::Transform* canvas, std::shared_ptr<tv::Texture> texture);
// A LensCamera over `flares` on each of the scene's main cameras (on foot and in the car).
void WatchFlares(const std::vector<LensFlare*>& flares);

}  // namespace maps
