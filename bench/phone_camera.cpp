// The phone camera in the city, drawn off-screen with GL (llvmpipe here): a frame with the camera
// app closed and open (the phone camera then draws the world a second time, into its 640×360
// picture); the steps of taking a photo (the picture read back, encoded as PNG, written whole to
// the data folder); and the shutter as the player presses it with three photos in the gallery:
// what it adds to its frame and to the frames until the photo is listed and shown (target under
// 10 ms, counters of bench/ActionFrames.h).
#include "bench/ActionFrames.h"
#include "bench/BenchApp.h"
#include "content/scenes/PhoneAppsSandbox.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/phone/PhoneCamera.h"
#include "game/phone/PhoneGallery.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>

namespace {

using namespace tv;

struct CityPhone {
    std::unique_ptr<App> app;
    PhoneCamera* camera = nullptr;
    PhoneGallery* gallery = nullptr;
};

// The city with a stand-in phone, the camera app open or closed.
CityPhone Open(const char* folder, bool cameraOpen) {
    CityPhone c{bench::MakeApp(folder, true)};
    c.app->engine().LoadSceneNow("City");
    GameObject* phone = BuildStandInPhone();
    for (const char* screen : {"Camera", "PhotoCamera"})
        phone->transform()->Find(screen)->gameObject()->SetActive(cameraOpen);
    c.camera = phone->GetComponent<PhoneCamera>();
    c.gallery = phone->GetComponent<PhoneGallery>();
    for (int i = 0; i < 30; ++i) c.app->Step();  // the map settles, the textures are uploaded
    return c;
}

void Frames(benchmark::State& state, bool cameraOpen) {
    CityPhone c = Open(cameraOpen ? "tv-bench-phone-open" : "tv-bench-phone-closed", cameraOpen);
    for (auto _ : state) c.app->Step();
}

void BM_CityFramePhoneCameraClosed(benchmark::State& state) { Frames(state, false); }
void BM_CityFramePhoneCameraOpen(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_CityFramePhoneCameraClosed)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_CityFramePhoneCameraOpen)->Unit(benchmark::kMillisecond)->MinTime(3);

// Read back, encode and write the file whole: what the shutter adds to its frame, with the
// mean milliseconds of each step as counters.
void BM_PhotoCaptureAndWrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    CityPhone c = Open("tv-bench-phone-photo", true);
    DataFolder& data = c.app->data();
    Texture picture(c.camera->cameraTexture->width(), c.camera->cameraTexture->height(),
                    TextureFormat::RGB24);
    double readMs = 0, encodeMs = 0, writeMs = 0;
    size_t bytes = 0;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        c.camera->cameraTexture->ReadPixels(picture);
        const auto t1 = Clock::now();
        const auto png = picture.EncodeToPNG();
        const auto t2 = Clock::now();
        data.Write("Photo0.png", png);
        const auto t3 = Clock::now();
        readMs += ms(t0, t1);
        encodeMs += ms(t1, t2);
        writeMs += ms(t2, t3);
        bytes = png.size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = readMs / n;
    state.counters["encode_ms"] = encodeMs / n;
    state.counters["write_ms"] = writeMs / n;
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PhotoCaptureAndWrite)->Unit(benchmark::kMillisecond);

// The shutter with three photos already in the gallery, until the fourth is listed (the file, the
// list and the quest's count in one profile transaction) and the gallery rebuilt.
void BM_TakePhotoFrames(benchmark::State& state) {
    CityPhone c = Open("tv-bench-phone-take", true);
    for (int i = 0; i < 3; ++i) c.gallery->TakePhoto();
    if (!bench::FramesUntil([&] { c.app->Step(); }, [&] { return c.gallery->photoNumbers.size() >= 3; })) {
        state.SkipWithError("the first photos were never listed");
        return;
    }
    bench::MeasureAction(
        state,
        [&] {
            c.app->Step();
            glFinish();
        },
        [&] { c.gallery->TakePhoto(); }, [&] { return c.gallery->photoNumbers.size() == 4; },
        [&] {
            c.gallery->photoNumbers.pop_back();
            c.gallery->photos.pop_back();
        });
}
BENCHMARK(BM_TakePhotoFrames)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
