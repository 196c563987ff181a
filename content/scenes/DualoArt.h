#pragma once
// The phone mini-game's pictures, drawn in code once per run: white shapes that the sprite or
// image showing them tints, and the road.
#include <memory>

namespace tv {
class Texture;
}

namespace dualo_art {

// A car seen from above, nose up, and its windows (to lay over it in a dark tint).
std::shared_ptr<tv::Texture> CarBody();
std::shared_ptr<tv::Texture> CarWindows();
// The object to catch (a ringed disc) and the one to dodge (a framed square).
std::shared_ptr<tv::Texture> Catch();
std::shared_ptr<tv::Texture> Dodge();
// A tile of the two-half road, kRoadWidth × kRoadHeight world units at kRoadPixelsPerUnit.
inline constexpr float kRoadWidth = 11, kRoadHeight = 19, kRoadPixelsPerUnit = 20;
std::shared_ptr<tv::Texture> Road();
// The sound switch's faces and the "muted" mark.
std::shared_ptr<tv::Texture> SoundOn();
std::shared_ptr<tv::Texture> SoundOff();
std::shared_ptr<tv::Texture> Cross();

}  // namespace dualo_art
