#include "UiFixture.h"

#include "engine/ui/UiBuild.h"

#include <string>
#include <vector>

namespace tv::test {
namespace {

class UiBuilders : public UiTest {
protected:
    GameObject* canvas = MakeCanvas();
};

TEST_F(UiBuilders, AnchoredWidgetSitsAtItsCornerOfTheCanvas) {
    // Two corners of the 1280 × 720 canvas (screen y points up), 20 in from both edges, and its centre.
    struct Case {
        Vector2 anchor, pos, expectedCentre;
    };
    const std::vector<Case> cases{{UiBuild::kBottomLeft, {20, 20}, {70, 70}},
                                  {UiBuild::kTopRight, {-20, -20}, {1280 - 70, 720 - 70}},
                                  {UiBuild::kCentre, {0, 0}, {640, 360}}};
    for (const Case& c : cases) {
        GameObject* g = UiBuild::Anchored("W", canvas->transform(), c.anchor, c.pos, {100, 100});
        const Vector2 centre = CenterOf(g);
        EXPECT_NEAR(centre.x, c.expectedCentre.x, 0.5f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(centre.y, c.expectedCentre.y, 0.5f) << c.anchor.x << "," << c.anchor.y;
    }
}

TEST_F(UiBuilders, ButtonLabelFillsItAndLetsTouchesThrough) {
    int presses = 0;
    Button* b = UiBuild::LabelledButton("Gear", canvas->transform(), UiBuild::kBottomRight, {-30, 30},
                                        {110, 90}, Color{0, 0, 0, 0.7f}, "D/R", 24);
    b->onClick.AddListener([&](Button&) { ++presses; });
    Transform* label = b->transform()->Find("Text");
    ASSERT_NE(label, nullptr);
    const Text* text = label->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "D/R");
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(CenterOf(label->gameObject()), CenterOf(b->gameObject()));
    Tap(CenterOf(b->gameObject()));
    EXPECT_EQ(presses, 1);
}

TEST_F(UiBuilders, PanelWithoutTextHasNoLabel) {
    const UiBuild::Labelled plain = UiBuild::LabelledPanel("Plain", canvas->transform(), UiBuild::kTop,
                                                           {0, 0}, {50, 50}, Color::White(), "", 24);
    EXPECT_EQ(plain.label, nullptr);
    EXPECT_EQ(plain.image->transform()->childCount(), 0);
}

}  // namespace
}  // namespace tv::test
