/*
 * Encodes 8-bit pixels as a PNG held in memory. EncodePng filters the rows, compresses them with
 * libdeflate and wraps the result in IHDR, IDAT and IEND chunks; EncodeTexturePng checks the
 * buffer size and widens single-channel data first. Bad sizes and compression failures give an
 * empty vector.
 */
#include "engine/render/PngWriter.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace tv {
namespace {

// Lets the unique_ptr in EncodePng free the compressor on every return path.
struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// Highest byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, const uint8_t* data, size_t size) {
    PutBigEndian(out, static_cast<uint32_t>(size));
    // The checksum starts here, leaving out the length field. `type` must have exactly four
    // characters, since the CRC range counts on that.
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    if (size) out.insert(out.end(), data, data + size);
    PutBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, 4 + size));
}

// Each row gets the "Sub" filter (the difference to the pixel on its left): cheap, and it turns
// the smooth gradients of rendered pictures into small numbers that compress well.
std::vector<uint8_t> FilteredRows(const uint8_t* pixels, int width, int height, int channels) {
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    // One extra byte per row holds the filter type.
    std::vector<uint8_t> rows((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        // Rows are read from the last to the first: the input starts with the bottom row, PNG with
        // the top one.
        const uint8_t* src = pixels + static_cast<size_t>(height - 1 - y) * rowBytes;
        uint8_t* dst = rows.data() + static_cast<size_t>(y) * (rowBytes + 1);
        dst[0] = 1;
        // The first pixel has no left neighbour, so it is stored unchanged.
        std::memcpy(dst + 1, src, static_cast<size_t>(channels));
        // Differences wrap modulo 256, which the decoder undoes by adding: 5 after 10 is stored as
        // 251.
        for (size_t i = static_cast<size_t>(channels); i < rowBytes; ++i)
            dst[1 + i] = static_cast<uint8_t>(src[i] - src[i - channels]);
    }
    return rows;
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return {};
    // Level 1 is libdeflate's fastest compressing level, trading file size for speed.
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(1));
    if (!compressor) return {};
    const std::vector<uint8_t> rows = FilteredRows(pixels, width, height, channels);
    std::vector<uint8_t> idat(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    const size_t packed =
        libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), idat.data(), idat.size());
    if (packed == 0) return {};

    std::vector<uint8_t> png;
    // The fixed parts take 57 bytes, 8 for the signature, 25 for IHDR and 12 each for the IDAT
    // frame and IEND, so the vector does not grow again.
    png.reserve(packed + 64);
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.insert(png.end(), std::begin(kSignature), std::end(kSignature));
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // Bit depth 8; colour type truecolour (2) or truecolour with alpha (6); deflate; adaptive
    // filtering; no interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", idat.data(), packed);
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

std::vector<uint8_t> EncodeTexturePng(std::span<const uint8_t> pixels, int width, int height, int channels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * channels) return {};
    if (channels != 1) return EncodePng(pixels.data(), width, height, channels);
    // A single channel becomes the alpha of a white picture: the value 128 turns into 255, 255,
    // 255, 128.
    std::vector<uint8_t> rgba(pixels.size() * 4, 255);
    for (size_t i = 0; i < pixels.size(); ++i) rgba[i * 4 + 3] = pixels[i];
    return EncodePng(rgba.data(), width, height, 4);
}

}  // namespace tv
