/*
 * Checks a drift meter's scoring by stepping it by hand in fixed frames and reading its state
 * after each stretch. The first tests cover the pure rules for multiplier, label and payout. The
 * others use a fixture that builds the meter with its widgets and follow its cycle: a drift must
 * outlast a quarter second before it scores, points fill the bar, and after a long enough stop an
 * animation plays, the payout reaches the profile's money and the meter resets. Expected points
 * are scoring frames times 35 a second, times the multiplier.
 */
#include "game/challenges/DriftPoint.h"

#include "tests/game/GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/profile/Profile.h"

#include <cmath>
#include <limits>
#include <vector>

namespace tv::test {
namespace {

// Frames of 1/64 s add up exactly, so the quarter-second start is met to the frame.
constexpr float kDt = 1.f / 64;

// In these rows only levels 1 and 2 raise the multiplier; anything outside them, negative or
// large, falls back to 1.
TEST(DriftPointRules, StartMultiplierByLevel) {
    const std::pair<int, float> cases[] = {{0, 1}, {1, 1.5f}, {2, 2.5f}, {3, 1}, {-1, 1}, {100, 1}};
    for (const auto& [level, multiply] : cases)
        EXPECT_EQ(DriftPoint::StartMultiplier(level), multiply) << level;
}

TEST(DriftPointRules, MultiplierLabelIsTheShortestDecimal) {
    const std::pair<float, const char*> cases[] = {{1, "x1"},      {2, "x2"},      {1.5f, "x1.5"},
                                                   {2.5f, "x2.5"}, {3.5f, "x3.5"}, {12, "x12"}};
    for (const auto& [multiply, label] : cases) EXPECT_EQ(DriftPoint::MultiplyLabel(multiply), label);
}

// The product is cut, not rounded: 26.25 times 1.5 is 39.375 and pays 39. Converting NaN or an
// oversized float to int is undefined in C++, so those rows pin explicit results: the int maximum
// for 1e12 times 5, and 0 for NaN.
TEST(DriftPointRules, EarnedIsTruncatedAndStaysWithinAnInt) {
    const struct {
        float point, multiply;
        int earned;
    } cases[] = {{100.9f, 1, 100},
                 {150, 2, 300},
                 {26.25f, 1.5f, 39},
                 {0, 3, 0},
                 {-5, 1, 0},
                 {1e12f, 5, std::numeric_limits<int>::max()},
                 {std::numeric_limits<float>::quiet_NaN(), 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(DriftPoint::Earned(c.point, c.multiply), c.earned) << c.point;
}

class DriftPointTest : public GameTest {
protected:
    DriftPointTest() {
        GameObject* meter = GameObject::Create("DriftPoint");
        drift = meter->AddComponent<DriftPoint>();
        drift->pointText = Part<Text>("PointText", {0, -10});
        drift->multiplyText = Part<Text>("MultiplyText", {90, -30});
        drift->totalPointText = Part<Text>("TotalPointText", {0, 0});
        drift->BackGround = Part<Image>("BackGround", {0, -40});
        drift->Fill = Part<Image>("Fill", {0, -40});
        drift->MultiplyPanel = Part<Image>("MultiplyPanel", {90, -30});
        drift->MultiplyPanel->color.a = DriftPoint::kPanelAlpha;
        slider = GameObject::Create("DriftSlider")->AddComponent<Slider>();
        slider->maxValue = DriftPoint::kBarTop;
        drift->DriftSlider = slider;
        // With this flag already set, Start grants no start money, so Money holds only what the
        // drifts pay.
        Profile::SetBool("StartMoney", true);
        Profile::SetInt("Money", 0);
    }
    template <class T>
    T* Part(const char* name, Vector2 at) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<RectTransform>()->anchoredPosition = at;
        // Parts begin hidden, so a later check that one is active proves the meter itself switched
        // it on.
        g->SetActive(false);
        return g->AddComponent<T>();
    }
    // Drifting for `seconds`, or not, in frames of kDt.
    void Run(bool drifting, float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) drift->Step(drifting, kDt);
    }
    int Money() const { return Profile::GetInt("Money"); }

    DriftPoint* drift = nullptr;
    Slider* slider = nullptr;
};

TEST_F(DriftPointTest, DriftsThatNeverLastAQuarterSecondEarnNothing) {
    drift->Start();
    Run(true, 0.25f);  // exactly a quarter: not more than it
    EXPECT_FALSE(drift->isStart);
    Run(false, kDt);
    for (int i = 0; i < 10; ++i) {
        // Fifteen frames, one short of a quarter second. The ten tries add up to over two seconds,
        // so the single stopped frame between them has to clear the start timer.
        Run(true, 0.234375f);
        Run(false, kDt);
    }
    Run(false, 4);
    EXPECT_EQ(drift->point, 0);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(drift->pointText->gameObject()->activeSelf());
}

TEST_F(DriftPointTest, ADriftScoresShowsAndIsPaidAfterItHasStopped) {
    drift->Start();
    Run(true, 0.25f);
    // The 17th frame is the first past the quarter second. It starts the score and already counts,
    // so frames 17 to 64 make the 48 scored ones.
    Run(true, kDt);
    EXPECT_TRUE(drift->isStart);
    Run(true, 1 - 0.25f - kDt);
    // 48 frames scored at 35 a second.
    EXPECT_FLOAT_EQ(drift->point, 26.25f);
    EXPECT_EQ(drift->pointText->text, "26");
    EXPECT_FLOAT_EQ(slider->value(), 26.25f);
    for (Graphic* part : drift->Parts()) EXPECT_TRUE(part->gameObject()->activeSelf()) << part->name();

    Run(false, 1.75f);
    EXPECT_FALSE(drift->isUIAnimationPlay) << "1.75 s without scoring is not yet more than 1.75 s";
    Run(false, kDt);
    EXPECT_TRUE(drift->isUIAnimationPlay);
    Run(false, 0.5f);
    EXPECT_LT(drift->pointText->rectTransform()->anchoredPosition.y, -10 - 9);
    // The widgets animate differently: the point text slides down while the multiplier text stays
    // in place and its panel fades.
    EXPECT_EQ(drift->multiplyText->rectTransform()->anchoredPosition, (Vector2{90, -30}));
    EXPECT_LT(drift->MultiplyPanel->color.a, DriftPoint::kPanelAlpha);
    EXPECT_EQ(Money(), 0);
    Run(false, 0.5f);
    EXPECT_EQ(drift->MultiplyPanel->color.a, 0) << "faded out, never below clear";
    // One frame past the animation's full second, payment and reset happen together; 26.25 points
    // pay 26.
    Run(false, kDt);
    EXPECT_EQ(Money(), 26);
    EXPECT_EQ(drift->totalPoint, 26);
    EXPECT_EQ(drift->totalPointText->text, "26");
    EXPECT_EQ(drift->point, 0);
    EXPECT_EQ(drift->pointText->text, "0");
    EXPECT_FALSE(drift->isUIAnimationPlay);
    EXPECT_EQ(drift->animationDuration, 0);
    for (Graphic* part : drift->Parts()) EXPECT_FALSE(part->gameObject()->activeSelf()) << part->name();
    // Positions and colours have to come back exactly, or the next drift would show shifted, faded
    // parts.
    EXPECT_EQ(drift->pointText->rectTransform()->anchoredPosition, (Vector2{0, -10}));
    EXPECT_EQ(drift->Fill->rectTransform()->anchoredPosition, (Vector2{0, -40}));
    EXPECT_EQ(drift->pointText->color.a, 1);
    EXPECT_EQ(drift->MultiplyPanel->color.a, DriftPoint::kPanelAlpha);
}

TEST_F(DriftPointTest, PassingTheBarsTopTriplesItsRangeAndRaisesTheMultiplier) {
    drift->Start();
    // 275 frames of scoring pass 150 points (after 4.3 s); the next 29 score 70 a second.
    Run(true, 0.25f);
    // 274 frames give 149.84 points and the 275th gives 150.39, so the bar's top is passed on the
    // last frame of this run, which still scores at the old rate.
    Run(true, 275 * kDt);
    EXPECT_EQ(drift->multiply, 2);
    EXPECT_EQ(drift->multiplyText->text, "x2");
    EXPECT_EQ(slider->minValue, 150);
    EXPECT_EQ(slider->maxValue, 450);
    Run(true, 29 * kDt);
    EXPECT_NEAR(drift->point, 150.390625f + 31.71875f, 1e-3f);
    // Three seconds cover the 1.75 s wait and the one-second animation, so the payout and the
    // reset are both over.
    Run(false, 3);
    EXPECT_EQ(Money(), 364);  // 182.1 points times 2
    EXPECT_EQ(drift->multiply, 1);
    EXPECT_EQ(drift->multiplyText->text, "x1");
    EXPECT_EQ(slider->minValue, 0);
    EXPECT_EQ(slider->maxValue, 150);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(DriftPointTest, ADriftResumedInTimeGoesOnAndALateOneIsPaidApart) {
    // A drift of 1 s, a pause, a drift of 2.25 s, and a stop. The new drift's first quarter
    // second counts as stopped time.
    const struct {
        float pause;
        int beforeStop, atEnd;  // money when the second drift ends, and after the stop
    } cases[] = {
        {1.375f, 0, 96},   // one drift: 26.25 + 70 points
        {1.625f, 57, 95},  // too late: the first is paid, with what the second scored meanwhile
    };
    // Stopped time is the pause plus 0.25 s. 1.375 gives 1.625, under the 1.75 limit; 1.625 gives
    // 1.875, over it, so the first payout falls inside the second drift. Both rows score 96.25
    // points, but two payouts are each truncated, 57 and 38, which loses one.
    for (const auto& c : cases) {
        Profile::SetInt("Money", 0);
        Run(true, 1);
        Run(false, c.pause);
        Run(true, 2.25f);
        EXPECT_EQ(Money(), c.beforeStop) << "pause " << c.pause;
        Run(false, 4);
        EXPECT_EQ(Money(), c.atEnd) << "pause " << c.pause;
    }
}

TEST_F(DriftPointTest, TheLevelRewardSetsTheFirstMultiplierOnly) {
    Profile::SetInt("DriftPointMultiplyLevel", 1);
    drift->Start();
    EXPECT_EQ(drift->multiply, 1.5f);
    EXPECT_EQ(drift->multiplyText->text, "x1.5");
    Run(true, 1);
    // The multiplier counts twice: 0.75 s at 35 times 1.5 is 39.375 points, and the payout
    // multiplies by 1.5 again, giving 59.06.
    EXPECT_FLOAT_EQ(drift->point, 39.375f);
    Run(false, 4);
    EXPECT_EQ(Money(), 59);  // 39.375 times 1.5
    EXPECT_EQ(drift->multiply, 1);
    Run(true, 1);
    Run(false, 4);
    EXPECT_EQ(Money(), 59 + 26);
}

TEST_F(DriftPointTest, TheFirstStartGrantsTheStartMoneyOnce) {
    Profile::SetBool("StartMoney", false);
    drift->Start();
    EXPECT_EQ(Money(), 100000);
    EXPECT_TRUE(Profile::GetBool("StartMoney"));
    // Changed to a small amount so that a second grant would show.
    Profile::SetInt("Money", 5);
    drift->Start();
    EXPECT_EQ(Money(), 5);
}

}  // namespace
}  // namespace tv::test
