#include "UiFixture.h"

#include "engine/render/UiDrawList.h"
#include "engine/ui/Shadow.h"

namespace tv::test {
namespace {

std::vector<UiQuad> DrawnNow() {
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
    EXPECT_TRUE(DrawnNow().empty());
}

TEST_F(UiTest, FrameFillsTheDrawListInCanvasOrder) {
    GameObject* top = MakeCanvas("Top", 1);
    MakeImage("Front", top, {0, 0}, {10, 10})->color = Color::Red();
    MakeImage("Back", MakeCanvas("Bottom", 0), {0, 0}, {10, 10})->color = Color::Blue();
    UiDrawList::Frame().Clear();
    Frames();
    const auto& quads = UiDrawList::Frame().quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color::Blue());
    EXPECT_EQ(quads[1].color, Color::Red());
    UiDrawList::Frame().Clear();
}

}  // namespace
}  // namespace tv::test
