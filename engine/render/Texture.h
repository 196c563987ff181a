#pragma once
// A texture: RGB, RGBA or one-channel coverage pixels kept on the CPU (unless nobody reads them
// once drawn), uploaded by the GL back end when they change. Row 0 is the bottom row (texture coordinate v = 0), as the content and the
// painter expect.
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tv {

// Alpha8 holds one byte a pixel and is drawn as white with that coverage (a font's glyphs).
enum class TextureFormat { RGB24, RGBA32, Alpha8 };

class Texture : public Object {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    std::string name;
    // Drawn through a mipmap chain, made when the pixels are uploaded; off for a picture that is
    // only ever drawn at its own size (the painter's bake), which then uploads without one.
    bool mipmaps = true;
    // Off for a texture whose pixels nobody reads on the CPU once it is drawn (a generated world
    // texture): the back end frees them as soon as they are on the GPU. A texture without pixels
    // reads as clear, ignores SetPixel and encodes no PNG; SetPixels, Resize and LoadImage give it
    // pixels again.
    bool readable = true;
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int channels() const;
    // The bytes of the whole image, width × height × channels.
    size_t PixelBytes() const { return static_cast<size_t>(width_) * height_ * channels(); }
    bool hasPixels() const { return data_.size() == PixelBytes(); }
    // Frees the CPU pixels unless the texture is readable; the back end calls it after an upload.
    void ReleasePixels() const;

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    std::vector<Color> GetPixels() const;
    // False (texture unchanged) when the count differs from width × height.
    bool SetPixels(std::span<const Color> pixels);
    void Resize(int width, int height);
    // Marks the pixels changed; the back end uploads them before the next draw that uses them.
    void Apply() { ++version_; }
    unsigned version() const { return version_; }

    // Raw bytes, rows bottom-up, tightly packed; empty once the pixels are released.
    const std::vector<uint8_t>& data() const { return data_; }
    std::vector<uint8_t>& data() { return data_; }

    // PNG in and out (written with libdeflate, read with libspng). LoadImage takes the file's size and format; on failure the
    // texture is left as it was and false is returned.
    std::vector<uint8_t> EncodeToPNG() const;
    bool LoadImage(std::span<const uint8_t> png);

private:
    int width_, height_;
    TextureFormat format_;
    // Mutable for ReleasePixels: the image lives on in the back end's copy.
    mutable std::vector<uint8_t> data_;
    unsigned version_ = 1;
};

}  // namespace tv
