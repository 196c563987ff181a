#pragma once
// PNG encoding on libdeflate: whole-buffer compression at its fastest level is several times
// quicker than zlib's, which keeps screenshots, photos and painted textures well under a frame
// budget of saving work.
#include <cstdint>
#include <span>
#include <vector>

namespace tv {

// 8-bit RGB (3 channels) or RGBA (4) pixels, rows bottom-up as textures hold them; empty on
// failure or for an empty image.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels);

// A texture's pixels of `channels` (3 RGB, 4 RGBA, 1 coverage, saved as white with that alpha as
// it is drawn), rows bottom-up; empty when `pixels` are not the whole image (a texture whose
// pixels were released) or on failure.
std::vector<uint8_t> EncodeTexturePng(std::span<const uint8_t> pixels, int width, int height, int channels);

}  // namespace tv
