#include "UiFixture.h"

#include "engine/ui/ColorPicker.h"

#include <vector>

namespace tv::test {
namespace {

TEST(ColorConversion, HsvAndRgbAgree) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0}},       {1.f / 3, 1, 1, {0, 1, 0}},       {2.f / 3, 1, 1, {0, 0, 1}},
        {1.f / 6, 1, 1, {1, 1, 0}}, {0, 0, 0.5f, {0.5f, 0.5f, 0.5f}}, {0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f}},
    };
    for (const auto& c : cases) {
        const Color rgb = ColorPicker::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(rgb.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(rgb.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(rgb.b, c.rgb.b, 1e-5f);
        float h = 0, s = 0, v = 0;
        ColorPicker::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
}

class Picker : public UiTest {
protected:
    Picker() {
        // 500×200 at the centre: the square spans x 390..770, the hue bar 790..830, the alpha bar 850..890.
        GameObject* g = MakeWidget("ColorPicker", MakeCanvas(), {0, 0}, {500, 200});
        picker = g->AddComponent<ColorPicker>();
        picker->onValueChanged.AddListener([this](const Color& c) { seen.push_back(c); });
        Frames();
    }
    ColorPicker* picker;
    std::vector<Color> seen;
};

TEST_F(Picker, SetColorReportsItsHsvAndTellsTheHandler) {
    picker->SetColor({0, 0.5f, 1, 0.25f});
    EXPECT_NEAR(picker->hue(), 0.5833333f, 1e-5f);
    EXPECT_NEAR(picker->saturation(), 1, 1e-6f);
    EXPECT_NEAR(picker->value(), 1, 1e-6f);
    EXPECT_NEAR(picker->alpha(), 0.25f, 1e-6f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].g, 0.5f, 1e-5f);
    picker->SetColor({0, 0.5f, 1, 0.25f});
    EXPECT_EQ(seen.size(), 1u);  // unchanged
}

TEST_F(Picker, GreyKeepsTheHue) {
    picker->SetHSV(0.3f, 1, 1);
    picker->SetColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_NEAR(picker->hue(), 0.3f, 1e-6f);
    EXPECT_EQ(picker->saturation(), 0);
}

TEST_F(Picker, DraggingEachPartSetsItsValues) {
    Tap({390 + 0.25f * 380, 260 + 0.75f * 200});  // square: saturation across, value up
    EXPECT_NEAR(picker->saturation(), 0.25f, 0.01f);
    EXPECT_NEAR(picker->value(), 0.75f, 0.01f);
    Drag({810, 300}, {810, 2000});  // up the hue bar and past its end
    EXPECT_NEAR(picker->hue(), 1, 1e-6f);
    Tap({870, 310});  // alpha bar, a quarter up
    EXPECT_NEAR(picker->alpha(), 0.25f, 0.01f);
    // A drag that started on the square stays on it, over the bars too.
    Drag({400, 300}, {880, 300});
    EXPECT_NEAR(picker->saturation(), 1, 1e-6f);
    EXPECT_NEAR(picker->alpha(), 0.25f, 0.01f);
}

}  // namespace
}  // namespace tv::test
