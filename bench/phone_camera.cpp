// The phone camera in the city, drawn off-screen with GL (llvmpipe here): a frame with the camera
// app closed and open (the phone camera then draws the world a second time, into its 640×360
// picture), and taking a photo: the picture read back, encoded as PNG and written whole to the
// data folder (target under 10 ms), alone and with the list stored and the gallery rebuilt.
#include "bench/BenchApp.h"
#include "content/scenes/PhoneAppsSandbox.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "game/phone/PhoneCamera.h"
#include "game/phone/PhoneGallery.h"

#include <benchmark/benchmark.h>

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

// Read back, encode and write the file whole: what the shutter adds to its frame.
void BM_PhotoCaptureAndWrite(benchmark::State& state) {
    CityPhone c = Open("tv-bench-phone-photo", true);
    DataFolder& data = c.app->data();
    size_t bytes = 0;
    for (auto _ : state) {
        const auto png = c.camera->CapturePng();
        bytes = png.size();
        data.Write("Photo0.png", png);
    }
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PhotoCaptureAndWrite)->Unit(benchmark::kMillisecond);

// The whole shutter press with three photos already in the gallery: the file, the list and the
// quest's count in one profile transaction, and the gallery rebuilt from the four files.
void BM_TakePhotoWithGallery(benchmark::State& state) {
    CityPhone c = Open("tv-bench-phone-take", true);
    for (int i = 0; i < 3; ++i) c.gallery->TakePhoto();
    for (auto _ : state) {
        c.gallery->TakePhoto();
        state.PauseTiming();
        c.gallery->photoNumbers.pop_back();
        c.gallery->photos.pop_back();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TakePhotoWithGallery)->Unit(benchmark::kMillisecond);

}  // namespace
