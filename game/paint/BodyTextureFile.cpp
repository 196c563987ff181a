/*
 * Reads and writes car body textures as PNG files in the app's data folder. A read fetches the
 * bytes, checks the sides given in the header and then decodes, stopping with a log line at the
 * first step that fails. A write encodes and stores at once, or hands both steps to the data
 * folder's background writer.
 */
#include "game/paint/BodyTextureFile.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <span>

namespace BodyTextureFile {
namespace {

// A PNG starts with its 8-byte signature and the IHDR chunk, whose data begins with the width
// and the height, big-endian.
uint32_t BigEndian(std::span<const uint8_t> b, size_t at) {
    // The highest byte comes first: 0, 0, 4, 0 gives 4 * 256 = 1024. Widening before the shift
    // keeps a top byte of 128 or more from overflowing a signed int.
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

bool WithinLimit(std::span<const uint8_t> png) {
    // The width fills bytes 16 to 19 and the height bytes 20 to 23, so shorter data has no
    // complete size to check.
    if (png.size() < 24) return false;
    const uint32_t w = BigEndian(png, 16), h = BigEndian(png, 20);
    return w <= static_cast<uint32_t>(kMaxSide) && h <= static_cast<uint32_t>(kMaxSide);
}

void LogWriteFailure(std::string_view file) { tv::Log::Error("Could not write the body texture {}", file); }

}  // namespace

std::string Name(std::string_view carName) { return std::string(carName) + "_Texture.png"; }

bool Read(std::string_view carName, tv::Texture& into) { return ReadFile(Name(carName), into); }

bool ReadFile(std::string_view file, tv::Texture& into) {
    const auto png = tv::App::Current()->data().Read(file);
    if (!png) {
        tv::Log::Warn("The body texture {} is missing", file);
        return false;
    }
    if (!WithinLimit(*png)) {
        tv::Log::Warn("The body texture {} is refused: not a PNG of at most {}x{}", file, kMaxSide, kMaxSide);
        return false;
    }
    if (!into.LoadImage(*png)) {
        tv::Log::Warn("The body texture {} cannot be decoded", file);
        return false;
    }
    return true;
}

bool Write(std::string_view carName, const tv::Texture& texture) {
    const std::string file = Name(carName);
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    // An empty encoding counts as a failure and is not passed on, so it cannot replace an earlier
    // file.
    if (png.empty() || !tv::App::Current()->data().Write(file, png)) {
        LogWriteFailure(file);
        return false;
    }
    return true;
}

void WriteInBackground(std::string_view carName, const tv::Texture& texture, std::function<void(bool)> done) {
    std::string file = Name(carName);
    tv::App::Current()->data().WriteInBackground(
        file,
        [pixels = texture.data(), w = texture.width(), h = texture.height(), c = texture.channels()] {
            return tv::EncodeTexturePng(pixels, w, h, c);
        },
        [file, done = std::move(done)](bool ok) {
            if (!ok) LogWriteFailure(file);
            if (done) done(ok);
        });
}

}  // namespace BodyTextureFile
