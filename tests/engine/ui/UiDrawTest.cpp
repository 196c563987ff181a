/*
 * Widgets are laid out and the quads they produce are checked for order, colour, corners, texture
 * coordinates and clipping, along with the order in which touches reach them. Quads are listed
 * from back to front, while hits are listed from front to back. Some tests collect quads directly
 * from the UiSystem; those about canvas order run a whole frame and read the shared draw list,
 * which they clear before and after.
 */
#include "UiFixture.h"

#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"

namespace tv::test {
namespace {

std::vector<UiQuad> DrawnNow() {
    // Layout comes first so that the quads reflect fields changed since the last frame.
    UiSystem::Get()->Layout();
    std::vector<UiQuad> out;
    UiSystem::Get()->Draw(out);
    return out;
}

TEST_F(UiTest, ShadowDrawsUnderTheGraphicOffsetInItsColour) {
    Image* slot = MakeImage("Slot", MakeCanvas(), {0, 0}, {100, 100});
    auto* shadow = slot->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color{1, 0, 0, 1};
    shadow->effectDistance = {4, -4};
    const auto quads = DrawnNow();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 1}));
    // The shadow comes first and is therefore painted under the image. Its offset equals the
    // effect distance in pixels because the scale is 1 at this screen size.
    EXPECT_EQ(quads[0].corners[0], (quads[1].corners[0] + Vector2{4, -4}));
}

TEST_F(UiTest, FilledImageShowsItsShare) {
    Image* bar = MakeImage("Bar", MakeCanvas(), {0, 0}, {200, 20});  // x 540..740, y 350..370
    bar->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        UiRect rect;
        Vector2 uvMin, uvMax;
    };
    // A quarter of 200 is 50 pixels, counted from the left for origin 0 and from the right for
    // origin 1. The texture range is cut by the same share, so the picture is cropped rather than
    // squeezed.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {{540, 350}, {590, 370}}, {0, 0}, {0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {{690, 350}, {740, 370}}, {0.75f, 0}, {1, 1}},
        {Image::FillMethod::Vertical, 0, 0.5f, {{540, 350}, {740, 360}}, {0, 0}, {1, 0.5f}},
    };
    for (const auto& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillAmount = c.amount;
        const auto quads = DrawnNow();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].corners[0], c.rect.min);
        EXPECT_EQ(quads[0].corners[2], c.rect.max);
        EXPECT_EQ(quads[0].uvMin, c.uvMin);
        EXPECT_EQ(quads[0].uvMax, c.uvMax);
    }
    bar->fillAmount = 0;
    // An empty bar gives no quad at all, rather than one of no width.
    EXPECT_TRUE(DrawnNow().empty());
}

TEST_F(UiTest, ImageShowsItsSpritesPartOfTheTexture) {
    Image* icon = MakeImage("Icon", MakeCanvas(), {0, 0}, {64, 64});
    icon->sprite.texture = std::make_shared<Texture>(256, 128);
    icon->sprite.rect = {64, 32, 128, 64};
    icon->type = Image::Type::Filled;
    icon->fillAmount = 0.5f;
    const auto quads = DrawnNow();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, icon->sprite.texture.get());
    // The rect is x, y, width and height in texels: 64/256 and 32/128 give the start. Half of the
    // width ends at (64 + 64)/256 = 0.5, and the full height at (32 + 64)/128 = 0.75.
    EXPECT_EQ(quads[0].uvMin, (Vector2{0.25f, 0.25f}));
    EXPECT_EQ(quads[0].uvMax, (Vector2{0.5f, 0.75f}));  // half of the sprite's width
}

TEST_F(UiTest, FrameFillsTheDrawListInCanvasOrder) {
    // The canvas with the higher sort order is made first, so drawing in order of creation would
    // fail the test.
    GameObject* top = MakeCanvas("Top", 1);
    MakeImage("Front", top, {0, 0}, {10, 10})->color = Color::Red();
    MakeImage("Back", MakeCanvas("Bottom", 0), {0, 0}, {10, 10})->color = Color::Blue();
    // The list is shared, so quads left in it would spoil the counts below.
    UiDrawList::Frame().Clear();
    Frames();
    const auto& quads = UiDrawList::Frame().quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color::Blue());
    EXPECT_EQ(quads[1].color, Color::Red());
    UiDrawList::Frame().Clear();
}

// A canvas behind the world draws apart, before every other canvas whatever its sort order,
// and takes touches only where no other canvas's widget is.
TEST_F(UiTest, ACanvasBehindTheWorldDrawsApartAndIsTouchedLast) {
    // Sort order 5 against 0 would normally put this canvas in front, so the result shows that
    // behindWorld outranks it.
    GameObject* back = MakeCanvas("Backdrop", 5);
    back->GetComponent<Canvas>()->behindWorld = true;
    Button* under = MakeButton("Under", back, {0, 0}, {400, 400});
    Button* over = MakeButton("Over", MakeCanvas("Front", 0), {0, 0}, {100, 100});
    UiDrawList::Frame().Clear();
    Frames();
    EXPECT_EQ(UiDrawList::Frame().behind().size(), 1u);
    EXPECT_EQ(UiDrawList::Frame().quads().size(), 1u);
    UiDrawList::Frame().Clear();
    const auto& hits = UiSystem::Get()->hitOrder();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic->gameObject(), over->gameObject());
    EXPECT_EQ(hits[1].graphic->gameObject(), under->gameObject());
}

TEST_F(UiTest, MaskClipsDrawingAndTouchesOfWhatIsBelowIt) {
    GameObject* frame = MakeImage("Frame", MakeCanvas(), {0, 0}, {100, 100})->gameObject();  // x 590..690
    frame->AddComponent<RectMask2D>();
    Button* inside = MakeButton("Item", frame, {0, 0}, {400, 400});
    // The shadow adds a quad of its own, which must be clipped like the button's.
    inside->gameObject()->AddComponent<Shadow>();
    int clicks = 0;
    inside->onClick.AddListener([&](Button&) { ++clicks; });
    const auto quads = DrawnNow();
    // The frame's image, the shadow and the item, in that order.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_LT(quads[0].clip.z, 0);                            // the mask itself is not clipped
    // A clip is x, y, width and height in pixels, so the frame's 590..690 by 310..410 becomes
    // (590, 310, 100, 100). A negative width marks a quad without a clip.
    EXPECT_EQ(quads[1].clip, (Vector4{590, 310, 100, 100}));  // the item's shadow
    EXPECT_EQ(quads[2].clip, (Vector4{590, 310, 100, 100}));
    Tap({800, 360});  // on the item, but outside the frame
    EXPECT_EQ(clicks, 0);
    // This point is inside both the frame and the item, which spans x 440..840.
    Tap({600, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DestroyedWidgetIsNoLongerUnderThePointer) {
    Image* image = MakeImage("Panel", MakeCanvas(), {0, 0}, {100, 100});
    // Gives the widget a frame on screen first; without it, finding nothing later would prove
    // little.
    Frames();
    Destroy(image->gameObject());
    Frames();
    EXPECT_EQ(EventSystem::Raycast({640, 360}), nullptr);
}

}  // namespace
}  // namespace tv::test
