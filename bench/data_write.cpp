// Saving a picture into the data folder: the folder's crash-safe write (temp file, sync, rename,
// folder sync) against a plain overwrite of the same bytes without any sync, for a body texture
// (1024×1024) and a photo (640×360). The PNG bytes are encoded once, outside the timing.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> PicturePng(int width, int height) {
    tv::Texture t(width, height, tv::TextureFormat::RGBA32);
    tv::Random::InitState(5);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float noise = tv::Random::Range(-0.03f, 0.03f);
            const float v = static_cast<float>(y) / height;
            t.SetPixel(x, y, {0.6f + 0.2f * v + noise, 0.3f + noise, 0.2f + 0.3f * v, 1});
        }
    return t.EncodeToPNG();
}

// A folder on the same disk as the temp folder, removed afterwards.
struct TempFolder {
    fs::path dir = fs::temp_directory_path() / ("tv-bench-data-" + std::to_string(::getpid()));
    TempFolder() {
        tv::Log::SetEcho(false);
        fs::remove_all(dir);
    }
    ~TempFolder() { fs::remove_all(dir); }
};

void BM_DataFolderWrite(benchmark::State& state) {
    const auto png = PicturePng(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TempFolder temp;
    tv::DataFolder folder(temp.dir);
    for (auto _ : state)
        if (!folder.Write("Picture.png", png)) state.SkipWithError("the write failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * png.size()));
}

void BM_PlainWrite(benchmark::State& state) {
    const auto png = PicturePng(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TempFolder temp;
    fs::create_directories(temp.dir);
    const fs::path file = temp.dir / "Picture.png";
    for (auto _ : state) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out.flush()) state.SkipWithError("the write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * png.size()));
}

}  // namespace

BENCHMARK(BM_DataFolderWrite)->Args({1024, 1024})->Args({640, 360})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Args({1024, 1024})->Args({640, 360})->Unit(benchmark::kMillisecond);
