#pragma once
// The drift meter "DriftPoint" on the map's canvas: the points of the drift under way with the
// bar ("DriftSlider" with "BackGround" and "Fill") and the multiplier ("MultiplyPanel",
// "MultiplyText") near the top of the screen, shown while a drift scores, and the money earned
// by drifting ("TotalPointText") at the top left.
namespace tv {
class GameObject;
}

namespace maps {

void BuildDriftMeter(tv::GameObject* canvas);

}  // namespace maps
