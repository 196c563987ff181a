#pragma once
// A text widget: UTF-8 text in DejaVu Sans, wrapped at word breaks to the rect's width and
// aligned in it. Sizes are canvas units; glyphs are drawn at the screen's pixel size.
#include "engine/ui/Graphic.h"

#include <string>

namespace tv {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // Off: lines run on past the rect's sides instead of wrapping.
    bool wrap = true;

    // The width and height the text takes when laid out at the current screen scale, canvas units.
    Vector2 preferredSize(float maxWidth = 1e9f) const;

    void Populate(std::vector<UiQuad>& out, const UiRect& rect, float pixelsPerUnit) override;
    void VisitFields(FieldVisitor& v) const override;

private:
    struct Line {
        std::string_view chars;
        float width;  // pixels
    };
    // What the glyph quads depend on; while it stays the same they are reused.
    struct LayoutKey {
        std::string text;
        float fontSize, lineSpacing, pixelsPerUnit;
        bool bold, wrap;
        TextAnchor alignment;
        UiRect rect;
    };
    static std::vector<Line> BreakLines(Font& font, std::string_view s, float maxWidth);
    Font* FontFor(float pixelsPerUnit) const;
    void LayOut(Font& font, const UiRect& rect, float pixelsPerUnit);

    LayoutKey laidOut_{};
    std::vector<UiQuad> glyphs_;  // white, in the widget's space
};

}  // namespace tv
