/*
 * Turns sliding time into points and points into money, one frame at a time. Update feeds the
 * drifting flag and frame time into Step, which first adds to the score or to the idle timer, then
 * advances a running pay-out animation, and last lets DriftPointSystem refresh the meter or start
 * that animation. UIAnimation is the other half of the cycle: after the slide it pays the score
 * and resets the state for the next one. The two halves are kept apart by isUIAnimationPlay. Start
 * has to run first, because the pay-out puts the parts back at the positions recorded there.
 */
#include "game/challenges/DriftPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

void Say(const tv::Ref<tv::Text>& t, const std::string& s) {
    if (tv::Text* text = t.get()) text->text = s;
}

tv::RectTransform* RectOf(tv::Graphic* g) { return g ? g->rectTransform() : nullptr; }

// An unset part reads as (0, 0), which does no harm because PlaceAt ignores the same unset part
// later.
tv::Vector2 PositionOf(tv::Graphic* g) {
    tv::RectTransform* r = RectOf(g);
    return r ? r->anchoredPosition : tv::Vector2{0, 0};
}

void PlaceAt(tv::Graphic* g, tv::Vector2 at) {
    if (tv::RectTransform* r = RectOf(g)) r->anchoredPosition = at;
}

void Sink(tv::Graphic* g, float by) {
    if (tv::RectTransform* r = RectOf(g)) r->anchoredPosition.y -= by;
}

// Fading stops at clear: a negative alpha would draw the part inverted.
void Fade(tv::Graphic* g, float by) {
    if (g) g->color.a = std::max(0.f, g->color.a - by);
}

void SetAlpha(tv::Graphic* g, float alpha) {
    if (g) g->color.a = alpha;
}

}  // namespace

float DriftPoint::StartMultiplier(int level) {
    switch (level) {
        case 0:
            return 1;
        case 1:
            return 1.5f;
        case 2:
            return 2.5f;
        default:
            return 1;
    }
}

std::string DriftPoint::MultiplyLabel(float multiply) {
    std::array<char, 32> buffer{};
    // to_chars writes no terminating zero, so the string is built from the begin and end pointers.
    // If the conversion failed, the range is empty and the label is just "x".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), multiply);
    return "x" + std::string(buffer.data(), error == std::errc() ? end : buffer.data());
}

int DriftPoint::Earned(float point, float multiply) {
    // The range is checked before the cast because converting a value too big for an int is
    // undefined. 100 points at 2.5 pay 250, and 100.5 points at 1.5 make 150.75 and pay 150.
    const double earned = static_cast<double>(point) * static_cast<double>(multiply);
    if (!(earned > 0)) return 0;  // also a NaN
    return earned >= kMaxInt ? kMaxInt : static_cast<int>(earned);
}

void DriftPoint::PayOut(int earned) { Profile::AddInt(ProfileKeys::Money, earned); }

void DriftPoint::Start() {
    // The starting money is set once per profile: the stored flag keeps later starts from
    // overwriting what the player has by then.
    if (!Profile::GetBool(ProfileKeys::StartMoney)) {
        Profile::SetInt(ProfileKeys::Money, 100000);
        Profile::SetBool(ProfileKeys::StartMoney, true);
    }
    MultiplyOptions();
    GetOrginalPositions();
}

void DriftPoint::MultiplyOptions() {
    const int level = Profile::GetInt(ProfileKeys::DriftPointMultiplyLevel);
    // A stored level outside 0 to 2 leaves the multiplier as it is, which is 1 on a new meter.
    if (level >= 0 && level <= 2) multiply = StartMultiplier(level);
    // The meter shows the multiplier the drift will score with from its first point.
    Say(multiplyText, MultiplyLabel(multiply));
}

void DriftPoint::GetOrginalPositions() {
    BackGroundOP = PositionOf(BackGround.get());
    FillOP = PositionOf(Fill.get());
    pointTextOP = PositionOf(pointText.get());
    multiplyTextOP = PositionOf(multiplyText.get());
    multiplyPanelOP = PositionOf(MultiplyPanel.get());
}

void DriftPoint::Update() { Step(tv::CarController::isDrifting, tv::Time::deltaTime); }

void DriftPoint::Step(bool drifting, float dt) {
    if (drifting) {
        startLimit += dt;
        // The timer restarts at 0 while the slide goes on, so this fires again about every quarter
        // second and merely sets isStart again. Only a frame without drifting clears isStart.
        if (startLimit > kStartTime) {
            isStart = true;
            startLimit = 0;
        }
    } else {
        startLimit = 0;
        isStart = false;
    }
    // The idle time also runs during the first quarter second of a new slide, because isStart is
    // still false then. After 1.6 s of rest, a new slide comes too late: the counter passes 1.75 s
    // before the slide can score.
    if (isStart)
        point += dt * kPointsPerSecond * multiply;
    else if (point > 0)
        stopDriftCounter += dt;
    if (isUIAnimationPlay) {
        UIAnimation(dt);
        // The pay-out ends the animation at 0 s, ready for the next.
        if (isUIAnimationPlay) animationDuration += dt;
    }
    DriftPointSystem();
}

std::array<tv::Graphic*, 5> DriftPoint::Parts() const {
    return {pointText.get(), multiplyText.get(), BackGround.get(), Fill.get(), MultiplyPanel.get()};
}

void DriftPoint::ShowDisplay(bool shown) {
    for (tv::Graphic* g : Parts())
        if (g) g->gameObject()->SetActive(shown);
}

void DriftPoint::DriftPointSystem() {
    // While the meter slides away, its texts and bar stay frozen, though Step can still add
    // points. Those are paid too, since the amount is worked out when the slide ends.
    if (isUIAnimationPlay) return;
    if (isStart) {
        ShowDisplay(true);
        Say(pointText, std::to_string(static_cast<long long>(point)));
        if (tv::Slider* bar = DriftSlider.get()) {
            bar->SetValue(point);
            // The raw points are compared, not the bar's value. The first step comes above 150,
            // giving a range of 150 to 450, and the next above 450, giving 450 to 1350. At most
            // one step is taken per frame.
            if (point > bar->maxValue) {
                bar->minValue = bar->maxValue;
                bar->maxValue = bar->maxValue * kBarGrowth;
                bar->SetValue(0);
                multiply += 1;
                Say(multiplyText, MultiplyLabel(multiply));
            }
        }
        // Each scoring frame clears the idle time, so slides that follow closely enough build up
        // one score.
        stopDriftCounter = 0;
    } else if (point > 0 && stopDriftCounter > kStopTime) {
        isUIAnimationPlay = true;
    }
}

void DriftPoint::UIAnimation(float dt) {
    // In one second the parts sink about 20 units and lose 1 of alpha, so the multiplier plate,
    // starting at 0.4, is already clear after 0.4 s.
    if (animationDuration < kPayOutTime) {
        for (tv::Graphic* g : Parts()) {
            // The multiplier stays where it is while it fades.
            if (g != multiplyText.get()) Sink(g, kSlideSpeed * dt);
            Fade(g, dt);
        }
        return;
    }
    ShowDisplay(false);
    PlaceAt(BackGround.get(), BackGroundOP);
    PlaceAt(Fill.get(), FillOP);
    PlaceAt(pointText.get(), pointTextOP);
    PlaceAt(multiplyText.get(), multiplyTextOP);
    PlaceAt(MultiplyPanel.get(), multiplyPanelOP);
    for (tv::Graphic* g : Parts()) SetAlpha(g, g == MultiplyPanel.get() ? kPanelAlpha : 1);

    // The amount has to be taken before multiply and point are reset below.
    const int earned = Earned(point, multiply);
    PayOut(earned);
    // The sum is made in 64 bits and capped, so the running total stops at the largest int instead
    // of overflowing.
    totalPoint = static_cast<int>(std::min<long long>(static_cast<long long>(totalPoint) + earned, kMaxInt));
    Say(totalPointText, std::to_string(totalPoint));

    multiply = 1;
    Say(multiplyText, MultiplyLabel(multiply));
    point = 0;
    stopDriftCounter = 0;
    Say(pointText, "0");
    if (tv::Slider* bar = DriftSlider.get()) {
        bar->maxValue = kBarTop;
        bar->minValue = 0;
        bar->SetValue(0);
    }
    animationDuration = 0;
    isUIAnimationPlay = false;
}

void DriftPoint::VisitFields(tv::FieldVisitor& v) const {
    v.Field("point", point);
    v.Field("multiply", multiply);
    v.Field("totalPoint", totalPoint);
    v.Field("isStart", isStart);
    v.Field("startLimit", startLimit);
    v.Field("stopDriftCounter", stopDriftCounter);
    v.Field("isUIAnimationPlay", isUIAnimationPlay);
    v.Field("animationDuration", animationDuration);
}
