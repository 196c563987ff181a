// PNG encoding of a 1024×1024 RGB image (a screenshot-like picture: smooth sky, flat-shaded
// shapes, some noise): the game's encoder, and libpng at its default settings for comparison.
#include "engine/core/Random.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <vector>

namespace {

constexpr int kSize = 1024;

// The fixed seed gives both benchmarks the same pixels, so their times and png_kB can be compared.
void Paint(tv::Texture& t) {
    constexpr int n = kSize;
    tv::Random::InitState(3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float v = static_cast<float>(y) / n, noise = tv::Random::Range(-0.02f, 0.02f);
            tv::Color c{0.5f + 0.2f * v, 0.7f + 0.1f * v, 0.9f, 1};
            // Blocks of 64 pixels, coloured by column plus row: blocks (0, 0) and (2, 1) sum to
            // multiples of 3 and take the first colour, (1, 0) takes the second.
            if (y < n / 2)
                c = ((x / 64 + y / 64) % 3 == 0) ? tv::Color{0.8f, 0.3f, 0.2f} : tv::Color{0.4f, 0.6f, 0.3f};
            // One noise value shifts all three channels, which stay between 0.18 and 0.92, so none
            // needs clamping.
            t.SetPixel(x, y, {c.r + noise, c.g + noise, c.b + noise, 1});
        }
}

void BM_TextureEncodeToPNG(benchmark::State& state) {
    tv::Texture t(kSize, kSize, tv::TextureFormat::RGB24);
    Paint(t);
    size_t bytes = 0;
    for (auto _ : state) {
        const auto png = t.EncodeToPNG();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_TextureEncodeToPNG)->Unit(benchmark::kMillisecond);

// libpng hands over the file in successive pieces, so each call must append. The io pointer is the
// vector given to png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void BM_LibpngDefault(benchmark::State& state) {
    tv::Texture t(kSize, kSize, tv::TextureFormat::RGB24);
    Paint(t);
    const int n = t.width();
    std::vector<png_const_bytep> rows(static_cast<size_t>(n));
    // PNG stores the top row first, while the texture's row 0 is the bottom one: rows[0] points at
    // byte 1023 * 1024 * 3. The pointers lead into t's own pixels, so t must outlive them.
    for (int y = 0; y < n; ++y)
        rows[static_cast<size_t>(y)] = &t.data()[static_cast<size_t>(n - 1 - y) * n * 3];
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> out;
        // A write struct serves one image, so its creation and destruction are part of every timed
        // iteration.
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_write_fn(png, &out, AppendToVector, nullptr);
        png_set_IHDR(png, info, n, n, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // The cast only satisfies the parameter type; libpng reads the rows without changing them.
        png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(n));
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_LibpngDefault)->Unit(benchmark::kMillisecond);

}  // namespace
