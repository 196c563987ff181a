/*
 * Text is checked from bytes to quads: UTF-8 is split into code points, a font supplies glyphs and
 * widths, and a Text widget turns them into textured quads on screen. Most checks go through the
 * fixture, which makes a label in the centre of a canvas and collects what it would draw. Quads
 * are collected without running a frame, so each collection lays the canvas out again and picks up
 * changes to the text, alignment, font size or screen made just before.
 */
#include "UiFixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace tv::test {
namespace {

class Texts : public UiTest {
protected:
    Text* MakeText(const char* s, Vector2 size = {600, 100}) {
        Text* t = MakeWidget("Label", MakeCanvas(), {0, 0}, size)->AddComponent<Text>();
        t->text = s;
        return t;
    }
    // The text's quads in screen pixels, as the frame draws them.
    std::vector<UiQuad> Drawn() {
        UiSystem::Get()->Layout();
        std::vector<UiQuad> out;
        UiSystem::Get()->Draw(out);
        return out;
    }
    static UiRect Bounds(const std::vector<UiQuad>& quads) {
        // The box starts inside out so that the first corner replaces both ends; with no quads it
        // stays inside out.
        UiRect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const auto& q : quads)
            for (auto p : q.corners) b.min = glm::min(b.min, p), b.max = glm::max(b.max, p);
        return b;
    }
};

TEST_F(Texts, TurkishLettersHaveInkedGlyphs) {
    Font* font = Font::Get(24, false);
    ASSERT_NE(font, nullptr);
    const std::string letters = "ğüşıöçİĞÜŞÖÇ";
    // NextCodePoint moves i past the bytes it reads, so the loop has no step of its own.
    for (size_t i = 0; i < letters.size();) {
        const char32_t c = NextCodePoint(letters, i);
        const Glyph* g = font->GetGlyph(c);
        EXPECT_TRUE(g->inked()) << static_cast<unsigned>(c);
        EXPECT_GT(g->advance, 0) << static_cast<unsigned>(c);
    }
    EXPECT_GT(font->MeasureWidth("İĞÜŞÖÇ"), font->MeasureWidth("ığüşöç"));
}

TEST_F(Texts, EachVisibleLetterDrawsOneQuadFromTheAtlas) {
    MakeText("Çok güzel");
    const auto quads = Drawn();
    ASSERT_EQ(quads.size(), 8u);  // the space has no ink
    for (const auto& q : quads) {
        ASSERT_NE(q.texture, nullptr);
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
    }
    // The atlas holds white ink with coverage in alpha.
    const Texture* atlas = quads[0].texture;
    // Looks through the texels of the first glyph for one that is fully covered, which reads as
    // opaque white.
    bool inked = false;
    for (int y = static_cast<int>(quads[0].uvMin.y * atlas->height()); y < quads[0].uvMax.y * atlas->height();
         ++y)
        for (int x = static_cast<int>(quads[0].uvMin.x * atlas->width());
             x < quads[0].uvMax.x * atlas->width(); ++x)
            inked = inked || atlas->GetPixel(x, y) == Color::White();
    EXPECT_TRUE(inked);
}

TEST_F(Texts, AlignmentPlacesTheTextInItsRect) {
    Text* t = MakeText("Money");  // rect x 340..940, y 310..410
    // The side of the ink that meets the rect: 0 start (left, top), 1 centre, 2 end (right, bottom).
    const auto side = [](float lo, float hi, int which) {
        return which == 0 ? lo : which == 1 ? (lo + hi) / 2 : hi;
    };
    struct Case {
        TextAnchor anchor;
        int column, row;
        Vector2 expected;
    };
    for (const Case c :
         {Case{TextAnchor::UpperLeft, 0, 0, {340, 410}}, Case{TextAnchor::MiddleCenter, 1, 1, {640, 360}},
          Case{TextAnchor::LowerRight, 2, 2, {940, 310}}}) {
        t->alignment = c.anchor;
        // For the row, the top edge is passed as the start and the bottom as the end, because
        // screen y grows upwards while rows count down from the top.
        const UiRect b = Bounds(Drawn());
        EXPECT_NEAR(side(b.min.x, b.max.x, c.column), c.expected.x, 4);
        // Lines keep room above and below the ink.
        EXPECT_NEAR(side(b.max.y, b.min.y, c.row), c.expected.y, 12);
    }
}

TEST_F(Texts, LongTextWrapsAtWordsAndNewlinesBreak) {
    Text* t = MakeText("one two three four five six", {120, 300});
    const Vector2 wrapped = t->preferredSize(120);
    // Without a width the text stays on one line, which gives the height of a single line to
    // compare with.
    const Vector2 single = t->preferredSize();
    EXPECT_LE(wrapped.x, 120);
    EXPECT_GE(wrapped.y, 3 * single.y);
    t->text = "a\nb";
    EXPECT_NEAR(t->preferredSize().y, 2 * single.y, 1e-3f);
}

TEST_F(Texts, GlyphsFollowTheScreenScale) {
    Text* t = MakeText("W");
    const float atReference = Bounds(Drawn()).size().y;
    Screen::SetSize(2560, 1440);
    const float atDouble = Bounds(Drawn()).size().y;
    EXPECT_NEAR(atDouble, 2 * atReference, 2);
    // 48 units at scale 1 cover as many pixels as 24 at scale 2, so this check relies on the
    // default font size being 24.
    t->fontSize = 48;
    Screen::SetSize(1280, 720);
    EXPECT_NEAR(Bounds(Drawn()).size().y, atDouble, 2);
}

TEST(Utf8, MalformedBytesReadAsReplacementCharacters) {
    // C3 lacks its second byte and E2 82 its third. Each stray byte becomes one replacement
    // character, and the valid character after it is kept rather than swallowed.
    const std::string s = "a\xC3(\xE2\x82z";
    size_t i = 0;
    std::u32string out;
    while (i < s.size()) out += NextCodePoint(s, i);
    EXPECT_EQ(out, (std::u32string{U'a', 0xFFFD, U'(', 0xFFFD, 0xFFFD, U'z'}));
    EXPECT_EQ(CodePointCount("İstanbul"), 8u);
    // The last letter takes two bytes, and both must go.
    EXPECT_EQ(DropLastCodePoint("dağ"), "da");
    EXPECT_EQ(DropLastCodePoint(""), "");
}

}  // namespace
}  // namespace tv::test
