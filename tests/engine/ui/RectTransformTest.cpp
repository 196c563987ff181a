/*
 * Widgets are laid out under a canvas and their screen rects compared with values worked out by
 * hand. Position and size are given in canvas units, and the canvas scales them to pixels by the
 * smaller of width / 1280 and height / 720. Tests change a RectTransform first and then call
 * Layout, since the corners are read straight after it without a frame in between.
 */
#include "UiFixture.h"

namespace tv::test {
namespace {

using RectLayout = UiTest;

struct LayoutCase {
    const char* what;
    int width, height;
    // The size is added to the span between the anchors: it is the whole size when they coincide,
    // and a negative one leaves a margin when they are apart.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    UiRect screen;  // expected, pixels
};

TEST_F(RectLayout, AnchoredRectsLandOnTheScreenAtEverySize) {
    // In the stretched case the canvas is 1600×720 units, so the widget is 1560×700 units, or
    // 2340×1050 pixels at 1.5; centred in 2400×1080 that leaves 30 pixels at the sides and 15
    // above and below.
    const LayoutCase cases[] = {
        {"centre at the reference size",
         1280,
         720,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {{590, 335}, {690, 385}}},
        {"centre at 1.5 times",
         1920,
         1080,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {{885, 502.5f}, {1035, 577.5f}}},
        // 800×600 fits the width: 0.625 pixels a unit, the canvas is 1280×960 units.
        {"top-right corner of a taller screen",
         800,
         600,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {{731.25f, 562.5f}, {793.75f, 593.75f}}},
        // 2400×1080 fits the height: 1.5 pixels a unit, the canvas is 1600×720 units.
        {"bottom-left of a wide screen",
         2400,
         1080,
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {200, 100},
         {{30, 45}, {330, 195}}},
        {"stretched with a margin",
         2400,
         1080,
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -20},
         {{30, 15}, {2370, 1065}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.width, c.height);
        GameObject* canvas = MakeCanvas();
        auto* rt = MakeWidget("w", canvas, c.position, c.size)->GetComponent<RectTransform>();
        // Position and size were set before the anchors, so the expected rects rely on SetAnchors
        // leaving both as they are.
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        UiSystem::Get()->Layout();
        const auto corners = rt->screenCorners();
        // Corner 0 is the bottom left and corner 2 the top right.
        EXPECT_NEAR(corners[0].x, c.screen.min.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.screen.min.y, 1e-3f);
        EXPECT_NEAR(corners[2].x, c.screen.max.x, 1e-3f);
        EXPECT_NEAR(corners[2].y, c.screen.max.y, 1e-3f);
        Destroy(canvas);
        Frames();
    }
}

TEST_F(RectLayout, ChildIsPlacedInItsParentsRect) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent = MakeWidget("parent", canvas, {0, 0}, {400, 200});
    auto* child = MakeWidget("child", parent, {10, 0}, {50, 50})->GetComponent<RectTransform>();
    child->SetAnchors({1, .5f}, {1, .5f});
    child->pivot = {0, .5f};
    UiSystem::Get()->Layout();
    // The parent spans x 440..840, so its right-middle anchor is (840, 360). Ten units further is
    // 850, where the child's left-middle pivot sits, giving x 850..900 and y 335..385.
    EXPECT_EQ(child->screenCorners()[0], (Vector2{850, 335}));
    EXPECT_EQ(child->screenCorners()[2], (Vector2{900, 385}));
}

TEST_F(RectLayout, RotationAndScaleTurnTheWidgetAboutItsPivot) {
    GameObject* canvas = MakeCanvas();
    GameObject* w = MakeWidget("w", canvas, {0, 0}, {100, 50});
    w->transform()->SetLocalEulerAngles({0, 0, 90});
    w->transform()->SetLocalScale({2, 2, 1});
    auto* rt = w->GetComponent<RectTransform>();
    UiSystem::Get()->Layout();
    EXPECT_NEAR(rt->screenCenter().x, 640, 1e-3f);
    EXPECT_NEAR(rt->screenCenter().y, 360, 1e-3f);
    // Turned a quarter and doubled: 100 high and 200 across becomes 100 across and 200 high.
    EXPECT_TRUE(rt->ContainsScreenPoint({640, 455}));
    // Unturned, the doubled widget would reach x 740 and hold this point; turned, it ends at 690.
    EXPECT_FALSE(rt->ContainsScreenPoint({700, 360}));
}

TEST_F(RectLayout, WidgetScaledToNothingContainsNoPoint) {
    GameObject* canvas = MakeCanvas();
    GameObject* w = MakeWidget("w", canvas, {0, 0}, {100, 50});
    w->transform()->SetLocalScale({0, 0, 1});
    UiSystem::Get()->Layout();
    // The point tested is the widget's own centre, which a plain inclusive bounds check would
    // still accept.
    EXPECT_FALSE(w->GetComponent<RectTransform>()->ContainsScreenPoint({640, 360}));
}

}  // namespace
}  // namespace tv::test
