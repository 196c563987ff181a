/*
 * Keeps a texture's pixels as tightly packed bytes, bottom row first, and converts between them,
 * float colours and PNG data. GetPixel and SetPixel share one index, (y × width + x) × channels,
 * and the bulk calls go through them. Resize and LoadImage end with Apply, which raises the
 * version the back end watches; SetPixel and SetPixels do not, so a caller makes its edits and
 * then calls Apply once.
 */
#include "engine/render/Texture.h"

#include "engine/render/PngWriter.h"

#include <spng.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tv {
namespace {

// Decoding refuses images larger than this on either side before allocating anything.
constexpr uint32_t kMaxImageSide = 8192;

struct SpngDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngDeleter>;

// Clamps before scaling, so colours beyond 0..1 can't wrap round in the byte; 0.5 gives 127.5,
// which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// PNG rows run top-down; ours run bottom-up.
void CopyFlipped(const uint8_t* src, uint8_t* dst, int height, size_t rowBytes) {
    // With a height of 3, source row 0 lands in row 2 and row 1 stays in the middle.
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + (height - 1 - y) * rowBytes, src + y * rowBytes, rowBytes);
}

}  // namespace

// PixelBytes() reads width_, height_ and format_, so data_ has to stay declared after them.
Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      data_(PixelBytes(), 0) {}

int Texture::channels() const {
    switch (format_) {
        case TextureFormat::RGB24: return 3;
        case TextureFormat::RGBA32: return 4;
        case TextureFormat::Alpha8: return 1;
    }
    return 4;
}

void Texture::ReleasePixels() const {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // The size and format stay, so SetPixels can fill the texture again.
    if (!readable) std::vector<uint8_t>().swap(data_);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (data_.empty()) return Color::Clear();
    // In a 4 pixel wide RGBA image, pixel (2, 1) starts at byte (1 × 4 + 2) × 4 = 24.
    const uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * channels()];
    if (format_ == TextureFormat::Alpha8) return {1, 1, 1, p[0] / 255.f};
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, channels() == 4 ? p[3] / 255.f : 1.f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // Points outside are dropped here, while GetPixel clamps them to the nearest edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !hasPixels()) return;
    uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * channels()];
    if (format_ == TextureFormat::Alpha8) {
        p[0] = ToByte(c.a);
        return;
    }
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    if (channels() == 4) p[3] = ToByte(c.a);
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
    return out;
}

bool Texture::SetPixels(std::span<const Color> pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * height_) return false;
    // Released pixels need their storage back first, or SetPixel would ignore every write below.
    if (!hasPixels()) data_.assign(PixelBytes(), 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, pixels[static_cast<size_t>(y) * width_ + x]);
    return true;
}

void Texture::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    data_.assign(PixelBytes(), 0);
    Apply();
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    return EncodeTexturePng(data_, width_, height_, channels());
}

bool Texture::LoadImage(std::span<const uint8_t> png) {
    SpngContext ctx(spng_ctx_new(0));
    if (!ctx || png.empty()) return false;
    spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
    spng_set_chunk_limits(ctx.get(), 64u << 20, 64u << 20);
    if (spng_set_png_buffer(ctx.get(), png.data(), png.size()) != 0) return false;
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0) return false;
    spng_trns trns{};
    // A tRNS chunk gives transparency to images without an alpha channel, so those are decoded as
    // RGBA too.
    const bool alpha = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
                       ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                       spng_get_trns(ctx.get(), &trns) == 0;
    const int fmt = alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
    size_t size = 0;
    if (spng_decoded_image_size(ctx.get(), fmt, &size) != 0) return false;
    std::vector<uint8_t> topDown(size);
    if (spng_decode_image(ctx.get(), topDown.data(), size, fmt, SPNG_DECODE_TRNS) != 0) return false;

    // Members change only from here on, once decoding has succeeded; that keeps the old image when
    // a load fails. format_ must be set before channels() gives the row length below.
    width_ = static_cast<int>(ihdr.width);
    height_ = static_cast<int>(ihdr.height);
    format_ = alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    data_.resize(size);
    CopyFlipped(topDown.data(), data_.data(), height_, static_cast<size_t>(width_) * channels());
    Apply();
    return true;
}

}  // namespace tv
