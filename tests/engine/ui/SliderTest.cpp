/*
 * Sliders are driven by drags and by direct calls, and checked on three things at once: the value,
 * the calls to the change handler and the anchors of the fill and handle. The fixture builds one
 * horizontal slider in the middle of the screen and records each notified value in a shared list,
 * so a test can tell a silent change from an announced one.
 */
#include "UiFixture.h"

#include "engine/ui/Slider.h"

#include <vector>

namespace tv::test {
namespace {

class Sliders : public UiTest {
protected:
    Sliders() {
        GameObject* g = MakeWidget("Music", MakeCanvas(), {0, 0}, {400, 40});
        g->AddComponent<Image>();
        slider = g->AddComponent<Slider>();
        fill = MakeWidget("Fill", g, {0, 0}, {0, 0})->GetComponent<RectTransform>();
        slider->fillRect = fill;
        slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
        // Runs a frame so that the slider is set up before a test changes it.
        Frames();
    }
    Slider* slider;
    RectTransform* fill;
    std::vector<float> seen;
};

TEST_F(Sliders, DragAcrossSetsTheValueAndTellsTheHandler) {
    slider->maxValue = 10;
    // The slider spans x 440..840 on screen.
    Drag({540, 360}, {740, 360});
    // The press reports 100/400 of 10 and the move 300/400 of 10; the release at the same point
    // adds no third call.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 2.5f, 1e-4f);
    EXPECT_NEAR(seen[1], 7.5f, 1e-4f);
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax.x, 0.75f, 1e-4f);
}

TEST_F(Sliders, VerticalSliderFollowsTheFingerUpAndMovesItsHandle) {
    auto* rt = slider->GetComponent<RectTransform>();
    rt->sizeDelta = {40, 400};  // y 160..560
    slider->vertical = true;
    RectTransform* handle =
        MakeWidget("Handle", slider->gameObject(), {0, 0}, {40, 20})->GetComponent<RectTransform>();
    slider->handleRect = handle;
    // The press at y 200 is outside the 340..380 the slider covered when built, so it hits only
    // once the new height is laid out. The end point gives (460 - 160) / 400 = 0.75.
    Drag({640, 200}, {640, 460});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(handle->anchorMin.y, 0.75f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax.y, 0.75f, 1e-4f);
}

TEST_F(Sliders, ValuesAreClampedAndRoundedForWholeNumbers) {
    slider->minValue = 1;
    slider->maxValue = 5;
    slider->wholeNumbers = true;
    struct Case {
        float set, value;
    };
    for (const Case c : {Case{2.4f, 2}, Case{2.6f, 3}, Case{-7, 1}, Case{99, 5}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.value) << c.set;
    }
    // Neighbouring results differ on purpose, since a repeated value would not be reported.
    // Out-of-range input is reported as the clamped value.
    EXPECT_EQ(seen, (std::vector<float>{2, 3, 1, 5}));
}

TEST_F(Sliders, UnchangedValueRunsNoHandler) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f}));
    EXPECT_NEAR(slider->value(), 0.2f, 1e-6f);
}

TEST_F(Sliders, NotInteractableSliderIgnoresDrags) {
    slider->interactable = false;
    Drag({540, 360}, {740, 360});
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace tv::test
