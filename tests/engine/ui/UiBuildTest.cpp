/*
 * Ready-made widgets are built on a canvas with the UiBuild helpers and then measured and touched
 * as a player would. The checks cover where a widget lands, which of its parts take touches, and
 * the child names and icon textures that the helpers set up. Positions come from CenterOf, which
 * lays the canvas out first, so no frame is needed before measuring or before choosing where to
 * tap.
 */
#include "UiFixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiBuild.h"

#include <string>
#include <vector>

namespace tv::test {
namespace {

class UiBuilders : public UiTest {
protected:
    // The base fixture has made the engine by the time this initializer runs, so objects can be
    // created here.
    GameObject* canvas = MakeCanvas();
};

TEST_F(UiBuilders, AnchoredWidgetSitsAtItsCornerOfTheCanvas) {
    // Two corners of the 1280 × 720 canvas (screen y points up), 20 in from both edges, and its centre.
    struct Case {
        Vector2 anchor, pos, expectedCentre;
    };
    // A 20 inset plus half of the 100 size puts the centre at 70, so the position is the offset of
    // the widget's matching corner, not of its centre.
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
    // The label is found by its child name, so renaming the child breaks this lookup.
    Transform* label = b->transform()->Find("Text");
    ASSERT_NE(label, nullptr);
    const Text* text = label->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "D/R");
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(CenterOf(label->gameObject()), CenterOf(b->gameObject()));
    // Button and label share this centre, so the tap lands on both and has to count as a press of
    // the button.
    Tap(CenterOf(b->gameObject()));
    EXPECT_EQ(presses, 1);
}

TEST_F(UiBuilders, PanelWithoutTextHasNoLabel) {
    const UiBuild::Labelled plain = UiBuild::LabelledPanel("Plain", canvas->transform(), UiBuild::kTop,
                                                           {0, 0}, {50, 50}, Color::White(), "", 24);
    EXPECT_EQ(plain.label, nullptr);
    // No child at all may remain, not even an empty one.
    EXPECT_EQ(plain.image->transform()->childCount(), 0);
}

TEST_F(UiBuilders, IconPlateTakesTouchesOnItsPlateOnly) {
    int presses = 0;
    const UiBuild::Labelled plate = UiBuild::IconPlate("Gas", canvas->transform(), UiBuild::kBottomRight,
                                                       {-30, 30}, 170, Color{0, 0, 0, 0.6f}, "Gas", "GAS");
    // The press handler is attached to the plate itself, so a touch has to end up at the plate's
    // image to be counted.
    plate.image->gameObject()->AddComponent<Button>()->onClick.AddListener([&](Button&) { ++presses; });
    ASSERT_NE(plate.label, nullptr);
    EXPECT_EQ(plate.label->text, "GAS");
    for (const char* part : {"Outline", "Icon", "Text"}) {
        Transform* child = plate.image->transform()->Find(part);
        ASSERT_NE(child, nullptr) << part;
        // A part may hold several graphics, and one that still took touches would catch them ahead
        // of the plate.
        for (const Graphic* g : child->gameObject()->GetComponents<Graphic>())
            EXPECT_FALSE(g->raycastTarget) << part;
    }
    // The words sit beneath the middle, on the plate.
    EXPECT_LT(CenterOf(plate.label->gameObject()).y, CenterOf(plate.image->gameObject()).y);
    // The label's centre is below the plate's, so this also shows that the words lie within the
    // part that can be pressed.
    Tap(CenterOf(plate.label->gameObject()));
    EXPECT_EQ(presses, 1);
}

TEST_F(UiBuilders, StickIsRoundAndItsKnobFollowsTheFinger) {
    Joystick* stick = UiBuild::Stick("Joystick", canvas->transform(), UiBuild::kBottomLeft, {40, 40}, 240,
                                     Color{0, 0, 0, 0.5f});
    const Vector2 centre = CenterOf(stick->gameObject());
    // Textures are compared by pointer, so Icons::Get must hand out the same one for the same
    // name.
    EXPECT_EQ(stick->GetComponent<Image>()->sprite.texture, Icons::Get("Disc"));
    // The finger goes far past the plate's edge before it lifts, so the stick has to notice a
    // release outside itself.
    Drag(centre, centre + Vector2{400, 0});
    ASSERT_TRUE(stick->knob);
    // Let go: back in the middle.
    EXPECT_NEAR(stick->knob->anchoredPosition.x, 0, 1e-3f);
    // This touch is left down, because the axes and the knob go back to the middle on release.
    Input::InjectTouch(0, TouchPhase::Began, centre + Vector2{40, 0});
    Frames();
    EXPECT_NEAR(stick->axes().x, 0.5f, 0.01f);  // 40 of a range of 80
    EXPECT_NEAR(stick->knob->anchoredPosition.x, 40, 0.5f);
}

TEST_F(UiBuilders, EveryIconIsDrawnAndAnUnknownOneIsNot) {
    for (const char* name : {"Disc", "Ring", "Gas", "Brake", "Handbrake", "Nitro", "Gear", "Reset", "Enter",
                             "Exit", "Jump", "Left", "Right", "Wheel", "Tilt", "Buttons", "Lock", "Dial"}) {
        const auto t = Icons::Get(name);
        ASSERT_TRUE(t) << name;
        int solid = 0, clear = 0;
        // Counting both opaque and clear pixels rules out a blank picture as well as a completely
        // filled one.
        for (const Color& c : t->GetPixels()) {
            solid += c.a > 0.99f;
            clear += c.a < 0.01f;
        }
        EXPECT_GT(solid, 100) << name;
        EXPECT_GT(clear, 100) << name;
    }
    EXPECT_EQ(Icons::Get("NoSuchIcon"), nullptr);
}

}  // namespace
}  // namespace tv::test
