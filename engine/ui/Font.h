#pragma once
// DejaVu Sans at one pixel size and weight, with its glyphs rendered on demand (SDL2_ttf) into
// one atlas texture of coverage, a byte a pixel. Fonts are shared by every text of the process.
#include "engine/math/Math.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace tv {

class Texture;

struct Glyph {
    // The inked box in pixels: offset of its top-left from the pen on the line's top, and size.
    Vector2 offset{0, 0}, size{0, 0};
    Vector2 uvMin{0, 0}, uvMax{0, 0};
    float advance = 0;
    bool inked() const { return size.x > 0 && size.y > 0; }
};

class Font {
public:
    // The font for the pixel size (clamped to 1..512) and weight; null (logged) when the font
    // file can't be opened.
    static Font* Get(int pixelSize, bool bold);
    ~Font();

    // The glyph for a code point (a missing one draws the font's replacement box); one that no
    // longer fits the atlas advances without ink.
    const Glyph* GetGlyph(char32_t c);
    float Kerning(char32_t left, char32_t right) const;
    float lineHeight() const { return lineHeight_; }
    int pixelSize() const { return pixelSize_; }
    // Pen advance of a line of text in pixels.
    float MeasureWidth(std::string_view utf8);
    const Texture* atlas() const { return atlas_.get(); }

private:
    struct Impl;
    Font(std::unique_ptr<Impl> impl, int pixelSize);
    bool Place(int w, int h, int& x, int& y);

    std::unique_ptr<Impl> impl_;
    int pixelSize_;
    float lineHeight_ = 0;
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    bool atlasFull_ = false;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;  // packing rows from the atlas' top
};

}  // namespace tv
