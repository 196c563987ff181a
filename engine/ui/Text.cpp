/*
 * Breaks UTF-8 text into lines and turns them into one textured quad per inked glyph. Populate
 * rebuilds the quads through LayOut when something they depend on has changed, and otherwise
 * reuses the cached ones with the current colour. Measuring and wrapping work in pixels at the
 * scaled font size while the quads are in canvas units, so widths are multiplied by ppu on the way
 * in and divided on the way out.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace tv {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Columns and rows of the nine anchors as fractions: 0 left/top, 0.5 centre, 1 right/bottom.
float Column(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// Relies on the enum listing the anchors row by row, three to a row: LowerCenter is 7, so its
// column is 7 % 3 = 1, or 0.5, and its row 7 / 3 = 2, or 1.
float Row(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

Font* Text::FontFor(float ppu) const {
    return Font::Get(static_cast<int>(std::lround(fontSize * ppu)), bold);
}

// The lines are views into `s`, so the string must outlive them and stay unchanged while they are
// used.
std::vector<Text::Line> Text::BreakLines(Font& font, std::string_view s, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    // `<=` so that empty text, or text ending in a newline, still gives its last empty line: "a\n"
    // has size 2, and the pass with start at 2 adds the empty line.
    while (start <= s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string_view::npos) end = s.size();
        std::string_view para = s.substr(start, end - start);
        // Greedy wrap: take words while they fit; a word longer than the line stands alone.
        while (true) {
            float width = font.MeasureWidth(para);
            if (width <= maxWidth) {
                lines.push_back({para, width});
                break;
            }
            size_t cut = std::string_view::npos;
            // Leaves `cut` at the last space whose preceding text still fits.
            for (size_t i = 0; i < para.size(); ++i)
                if (IsSpace(para[i]) && i > 0) {
                    if (font.MeasureWidth(para.substr(0, i)) > maxWidth) break;
                    cut = i;
                }
            if (cut == std::string_view::npos) {
                // Nothing before a space fits: break at the first space anyway, or with none left
                // keep the rest as one overlong line.
                cut = para.find_first_of(" \t");
                if (cut == std::string_view::npos) {
                    lines.push_back({para, width});
                    break;
                }
            }
            const std::string_view head = para.substr(0, cut);
            lines.push_back({head, font.MeasureWidth(head)});
            // The spaces from the cut on are dropped; when nothing else follows, the paragraph
            // ends without an extra line.
            const size_t next = para.find_first_not_of(" \t", cut);
            if (next == std::string_view::npos) break;
            para = para.substr(next);
        }
        start = end + 1;
    }
    return lines;
}

Vector2 Text::preferredSize(float maxWidth) const {
    const float ppu = Canvas::scaleFactor();
    Font* font = FontFor(ppu);
    if (!font) return {0, 0};
    float w = 0;
    const auto lines = BreakLines(*font, text, wrap ? maxWidth * ppu : 1e9f);
    for (const auto& l : lines) w = std::max(w, l.width);
    return {w / ppu, static_cast<float>(lines.size()) * font->lineHeight() * lineSpacing / ppu};
}

void Text::LayOut(Font& font, const UiRect& rect, float ppu) {
    glyphs_.clear();
    const auto lines = BreakLines(font, text, wrap ? rect.width() * ppu : 1e9f);
    const float unit = 1.f / ppu;  // canvas units per pixel
    const float lineHeight = font.lineHeight() * lineSpacing * unit;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // y points up, so lines step down from the top. Row is the share of the spare height left
    // above: a block of 40 in a rect of 100 starts (100 - 40) * 0.5 = 30 below the top when in the
    // middle.
    float top = rect.max.y - (rect.height() - blockHeight) * Row(alignment);
    for (const auto& line : lines) {
        float pen = rect.min.x + (rect.width() - line.width * unit) * Column(alignment);
        char32_t prev = 0;
        // NextCodePoint moves `i` past the bytes it reads, hence no increment here.
        for (size_t i = 0; i < line.chars.size();) {
            const char32_t cp = NextCodePoint(line.chars, i);
            if (prev) pen += font.Kerning(prev, cp) * unit;
            prev = cp;
            const Glyph* g = font.GetGlyph(cp);
            if (g->inked()) {
                const float x0 = pen + g->offset.x * unit, y1 = top - g->offset.y * unit;
                glyphs_.push_back(Quad({{x0, y1 - g->size.y * unit}, {x0 + g->size.x * unit, y1}},
                                       Color::White(), font.atlas(), g->uvMin, g->uvMax));
            }
            pen += g->advance * unit;
        }
        top -= lineHeight;
    }
}

void Text::Populate(std::vector<UiQuad>& out, const UiRect& rect, float ppu) {
    if (text.empty() || ppu <= 0) return;
    const LayoutKey& k = laidOut_;
    // A new setting that affects the layout must join LayoutKey and this comparison, or old quads
    // keep being drawn.
    const bool same = k.text == text && k.fontSize == fontSize && k.lineSpacing == lineSpacing &&
                      k.pixelsPerUnit == ppu && k.bold == bold && k.wrap == wrap &&
                      k.alignment == alignment && k.rect == rect;
    if (!same) {
        Font* font = FontFor(ppu);
        // laidOut_ is left as it was, so the next call tries for the font again.
        if (!font) return;
        LayOut(*font, rect, ppu);
        laidOut_ = {text, fontSize, lineSpacing, ppu, bold, wrap, alignment, rect};
    }
    const Color c = drawColor();
    // Taken by value: the cached quads stay white, and a colour change needs no new layout.
    for (UiQuad q : glyphs_) {
        q.color = c;
        out.push_back(q);
    }
}

void Text::VisitFields(FieldVisitor& v) const {
    Graphic::VisitFields(v);
    v.Field("text", text);
}

}  // namespace tv
