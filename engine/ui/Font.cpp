#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

namespace tv {

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// The atlas holds about 16×16 cells of the size, its side a multiple of 64 pixels (not a power of
// two: a 40 pixel font takes 640² instead of 1024², 0.4 MB of pixels instead of 1 MB).
int AtlasSide(int pixelSize) { return std::clamp((pixelSize * 16 + 63) / 64 * 64, 256, 2048); }

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

struct Font::Impl {
    TTF_Font* font = nullptr;
    ~Impl() {
        if (font) TTF_CloseFont(font);
    }
};

Font* Font::Get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    static std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts;
    static bool failed = false;
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (failed) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("Text can't be drawn: {}", TTF_GetError());
        failed = true;
        return nullptr;
    }
    const std::string path = std::string(kFontFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    auto impl = std::make_unique<Impl>();
    // The point size is the pixel size at 72 dpi.
    impl->font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!impl->font) {
        Log::Error("Text can't be drawn: {} ({}; the package fonts-dejavu-core has it)", TTF_GetError(),
                   path);
        failed = true;
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font(std::move(impl), pixelSize));
    return fonts.emplace(key, std::move(font)).first->second.get();
}

Font::Font(std::unique_ptr<Impl> impl, int pixelSize) : impl_(std::move(impl)), pixelSize_(pixelSize) {
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(impl_->font));
    const int side = AtlasSide(pixelSize);
    // Only the coverage: glyphs are drawn white with that alpha, tinted by the text's colour.
    atlas_ = std::make_shared<Texture>(side, side, TextureFormat::Alpha8);
    atlas_->name = "FontAtlas" + std::to_string(pixelSize);
    // Text is drawn at the pixel size of its screen, one atlas pixel to one screen pixel: no
    // smaller copies are needed.
    atlas_->mipmaps = false;
}

Font::~Font() = default;

bool Font::Place(int w, int h, int& x, int& y) {
    const int side = atlas_->width();
    if (shelfX_ + w + 1 > side) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (w + 2 > side || shelfY_ + h + 1 > side) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Glyph* Font::GetGlyph(char32_t c) {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(impl_->font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    Surface rendered(
        TTF_RenderGlyph32_Blended(impl_->font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255}));
    Surface rgba(rendered ? SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (rgba) {
        // The rendered cell spans the whole line height; keep only its inked box.
        const auto* px = static_cast<const uint8_t*>(rgba->pixels);
        const auto alpha = [&](int x, int y) { return px[y * rgba->pitch + x * 4 + 3]; };
        int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        if (x1 >= 0 && Place(w, h, ax, ay)) {
            const int side = atlas_->width();
            auto& data = atlas_->data();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Atlas rows run bottom-up; packing runs from the top.
                    data[static_cast<size_t>(side - 1 - (ay + y)) * side + (ax + x)] = alpha(x0 + x, y0 + y);
                }
            atlas_->Apply();
            const float s = static_cast<float>(side);
            g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            g.uvMin = {ax / s, (side - ay - h) / s};
            g.uvMax = {(ax + w) / s, (side - ay) / s};
        } else if (x1 >= 0 && !atlasFull_) {
            Log::Warn("Font atlas of size {} is full; further characters are left out", pixelSize_);
            atlasFull_ = true;
        }
    }
    return &glyphs_.emplace(c, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(impl_->font, static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

float Font::MeasureWidth(std::string_view s) {
    float w = 0;
    char32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        const char32_t c = NextCodePoint(s, i);
        if (prev) w += Kerning(prev, c);
        w += GetGlyph(c)->advance;
        prev = c;
    }
    return w;
}

}  // namespace tv
