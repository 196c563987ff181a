// Ads and the network in the garage, headless:
//  - frames while the remote settings download hangs, is reset, streams a 10 MB body or trickles
//    one byte a second, or brings garbage, cut-short XML, an icon that is not an image or one of
//    20000 × 20000: the downloads run on worker threads, so no frame may take over 33 ms (the
//    longest is reported);
//  - the frame that puts an ad card on screen and the one after it ends;
//  - decoding the largest icon the promotion takes (512 × 512), which runs beside the frames.
#include "bench/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/platform/AdService.h"
#include "engine/platform/RemoteAddress.h"
#include "engine/render/Texture.h"
#include "game/ads/SonOyunReklamiGosterme.h"
#include "tests/engine/platform/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

uint32_t Crc32(std::string_view bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string BigEndian(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A PNG that is only a header: RGBA, width × height.
std::string PngHeader(uint32_t width, uint32_t height) {
    const std::string ihdr = "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + ihdr + BigEndian(Crc32(ihdr)) +
           BigEndian(0) + "IEND" + BigEndian(Crc32("IEND"));
}

// The settings file of the cases that do arrive, by base path; the icon cases name the latest game.
void PutFiles(tv::test::LoopbackServer& server) {
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Oyunlar>\n"
        "<Oyun isim=\"Torqueville\"><ad>Torqueville</ad><paket>p</paket><seviye>1</seviye></Oyun>\n";
    server.Put("/garbage/Oyunlar.xml", "\x01<<Oyunlar><<<\xff not xml");
    server.Put("/truncated/Oyunlar.xml", head);
    for (const char* icon : {"/icon-text", "/icon-huge"})
        server.Put(std::string(icon) + "/Oyunlar.xml",
                   head + "<SonOyun><ikon>" + server.Url(std::string(icon) + "/icon.png") +
                       "</ikon><magaza>https://store.example.com/x</magaza></SonOyun>\n</Oyunlar>\n");
    server.Put("/icon-text/icon.png", "this is not a picture");
    server.Put("/icon-huge/icon.png", PngHeader(20000, 20000));
}

// Argument: 0 the server never answers, 1 it resets the connection, 2 it streams 10 MB, 3 it
// trickles one byte a second, 4 garbage, 5 cut-short XML, 6 an icon that is not an image, 7 an
// icon of 20000 × 20000.
void BM_GarageFramesWhileDownloading(benchmark::State& state) {
    static const char* kPaths[] = {"/hang",    "/reset",     "/big",       "/trickle",
                                   "/garbage", "/truncated", "/icon-text", "/icon-huge"};
    tv::test::LoopbackServer server;
    PutFiles(server);
    auto app = tv::bench::MakeApp("tv-bench-ad-download");
    double longest = 0;
    for (auto _ : state) {
        tv::RemoteAddress::override_ = server.Url(kPaths[state.range(0)]);
        app->engine().LoadSceneNow("Garage");
        app->Step();  // the scene's Start: the downloads begin
        for (int i = 0; i < 120; ++i) {
            const auto start = Clock::now();
            app->Step();
            longest = std::max(longest, Ms(Clock::now() - start));
        }
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_GarageFramesWhileDownloading)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->DenseRange(3, 7)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Argument: 0 the frame after a card is shown, 1 the frame after it ends.
void BM_CardFrame(benchmark::State& state) {
    auto app = tv::bench::MakeApp("tv-bench-ad-card");
    app->engine().LoadSceneNow("Garage");
    app->Step();
    tv::AdService::SetFill(true);
    tv::AdService& ad = tv::AdService::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        ad.LoadInterstitial();
        if (state.range(0) == 1) {
            ad.ShowInterstitial();
            app->Step();
        }
        state.ResumeTiming();
        state.range(0) == 0 ? (void)ad.ShowInterstitial() : ad.Finish();
        app->Step();
        state.PauseTiming();
        ad.Finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_IconDecode(benchmark::State& state) {
    tv::Texture noise(SonOyunReklamiGosterme::kMaxIconSide, SonOyunReklamiGosterme::kMaxIconSide);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.SetPixel(x, y,
                           {float((x * 7 + y * 13) % 256) / 255.f, float((x ^ y) % 256) / 255.f, 0.5f, 1});
    const auto png = noise.EncodeToPNG();
    std::string problem;
    for (auto _ : state) benchmark::DoNotOptimize(SonOyunReklamiGosterme::DecodeIcon(png, problem));
    state.counters["png_kib"] = static_cast<double>(png.size()) / 1024;
}
BENCHMARK(BM_IconDecode)->Unit(benchmark::kMillisecond);

}  // namespace
