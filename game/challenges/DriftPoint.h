#pragma once
// The drift meter, on the object "DriftPoint". While the player's car slides (the vehicle
// controller's drifting flag) for more than a quarter of a second without a break, the meter
// shows and points grow at 35 a second times the multiplier. Each time the points pass the top
// of the bar, the bar's range triples (from the old top to three times it) and the multiplier
// rises by 1 ("x2", "x3" ...). When nothing has been scored for 1.75 seconds the meter slides
// down and fades over a second, and the points times the multiplier are paid as money. The
// first multiplier comes from the level reward "DriftPointMultiplyLevel"; after a pay-out
// drifts start at 1 again. Parking levels and races hide the object, which pauses it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>
#include <string>

namespace tv {
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace tv

class DriftPoint : public tv::Component {
public:
    static constexpr float kPointsPerSecond = 35;
    static constexpr float kStartTime = 0.25f;  // seconds a drift lasts before it scores
    static constexpr float kStopTime = 1.75f;   // seconds without scoring before the pay-out
    static constexpr float kPayOutTime = 1;     // seconds the meter slides away
    static constexpr float kSlideSpeed = 20;    // canvas units a second the meter sinks
    static constexpr float kBarTop = 150;       // the bar's first maximum
    static constexpr float kBarGrowth = 3;
    static constexpr float kPanelAlpha = 0.4f;  // the multiplier plate's own alpha

    // --- display (scene settings)
    tv::Ref<tv::Text> pointText, totalPointText, multiplyText;
    tv::Ref<tv::Slider> DriftSlider;
    tv::Ref<tv::Image> BackGround, Fill, MultiplyPanel;

    // --- state
    int totalPoint = 0;  // money earned by drifting since the meter started
    float point = 0;
    float stopDriftCounter = 0;
    float multiply = 1;
    float startLimit = 0;
    bool isStart = false;
    bool isUIAnimationPlay = false;
    float animationDuration = 0;
    tv::Vector2 BackGroundOP{0, 0}, FillOP{0, 0}, pointTextOP{0, 0}, multiplyTextOP{0, 0},
        multiplyPanelOP{0, 0};

    // The first multiplier for a "DriftPointMultiplyLevel" value.
    static float StartMultiplier(int level);
    // "x" and the multiplier in its shortest decimal form: "x2", "x3.5".
    static std::string MultiplyLabel(float multiply);
    // The money a drift pays: points times multiplier, truncated (and kept within an int).
    static int Earned(float point, float multiply);
    // Every drift pay-out goes through here.
    static void PayOut(int earned);

    // The parts shown while a drift scores: pointText, multiplyText, BackGround, Fill,
    // MultiplyPanel (empty where unset).
    std::array<tv::Graphic*, 5> Parts() const;
    // One frame of `dt` seconds, drifting or not.
    void Step(bool drifting, float dt);

    void Start() override;
    void Update() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void MultiplyOptions();
    void GetOrginalPositions();
    void DriftPointSystem();
    void UIAnimation(float dt);
    void ShowDisplay(bool shown);
};
