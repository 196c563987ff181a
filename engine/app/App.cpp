#include "engine/app/App.h"

#include "engine/app/SceneBench.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AdService.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataWrites.h"
#include "engine/platform/Device.h"
#include "engine/platform/RemoteAddress.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlContext.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"

#include <cstdio>
#include <ctime>
#include <random>

namespace tv {

App::App(AppOptions options)
    : options_(std::move(options)), screenWidth_(options_.width), screenHeight_(options_.height) {
    current_ = this;
    Log::Clear();
    const auto dir = options_.dataDir.empty() ? DataFolder::DefaultPath() : options_.dataDir;
    data_ = std::make_unique<DataFolder>(dir);
    // The profile lives in a folder of its own so that the data folder lists only the game's files.
    settings_ = std::make_unique<SettingsStore>(dir / "profile" / "profile.sqlite");
    device_ = std::make_unique<Device>();
    if (options_.language)
        device_->SetLanguage(*options_.language);  // a bad code is logged, the locale's kept
    fixedSteps_ = options_.headless || !options_.script.empty();
    if (fixedSteps_) device_->SetTimeSource([this] { return realTime_; });

    if (!options_.headless) {
        std::string error;
        window_ = Window::Open("Torqueville", options_.width, options_.height, error);
        if (!window_) Log::Error("No window: {}", error);
    }
    engine_ = std::make_unique<Engine>();
    engine_->AddSystem(std::make_unique<DataWrites>(*data_));
    // Ads fill in a window; headless runs meet a card only when they ask for one (ads fill on).
    AdService::SetFill(!options_.headless);
    AdService::SetLoadDelay(options_.headless ? 0 : 0.5);
    AdService::Instance();  // its overlay "AdScreen" is there from the start
    if (options_.remote) RemoteAddress::override_ = options_.remote;
    StartRenderer();
    // Headless runs mix on the loopback, so scripts hear what a player would.
    engine_->AddSystem(
        std::make_unique<AudioSystem>(window_ ? AudioSystem::Output::Device : AudioSystem::Output::Loopback));
    if (window_) window_->SetEventHandler(Input::Inject);  // the desktop's input joins the frame's queue
    Random::InitState(options_.seed ? *options_.seed : std::random_device{}());
}

App::~App() {
    engine_.reset();  // the GL back end goes before its context
    offscreen_.reset();
    window_.reset();
    current_ = nullptr;
}

void App::Step() {
    float dt = 1.f / 60.f;
    if (window_) {
        if (!window_->PollEvents()) quit_ = true;
        const unsigned long long now = Window::Ticks();
        if (!fixedSteps_ && lastTicks_ != 0) dt = static_cast<float>(now - lastTicks_) / 1000.f;
        lastTicks_ = now;
        SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
    }
    realTime_ += dt;
    engine_->Frame(dt);
    if (offscreen_) offscreen_->EndFrame();
    if (window_) {
        window_->Present();
        if (window_->TakeScreenshotRequest()) SaveScreenshot();
    }
}

void App::StartRenderer() {
    std::string error;
    std::unique_ptr<GlBackend> gl;
    SetScreenSize(window_ ? window_->drawableWidth() : options_.width,
                  window_ ? window_->drawableHeight() : options_.height);
    if (window_) {
        gl = GlBackend::Create(screenWidth_, screenHeight_, true, error);
    } else if (options_.render) {
        offscreen_ = GlContext::CreateOffscreen(error);
        if (offscreen_) gl = GlBackend::Create(screenWidth_, screenHeight_, false, error);
    }
    if (gl) {
        RenderSystem::Install(*engine_, std::move(gl));
        return;
    }
    if (window_ || options_.render) Log::Error("No OpenGL renderer, nothing is drawn: {}", error);
    RenderSystem::Install(*engine_, std::make_unique<NullBackend>(screenWidth_, screenHeight_));
}

void App::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    Screen::SetAppSize(width, height);
}

void App::SaveScreenshot() {
    char name[64];
    const std::time_t now = std::time(nullptr);
    std::strftime(name, sizeof name, "torqueville-%Y%m%d-%H%M%S.png", std::localtime(&now));
    std::string error;
    if (RenderSystem::Get().SaveScreenshot(name, error))
        Log::Info("Screenshot {}", name);
    else
        Log::Error("Screenshot {}: {}", name, error);
}

int App::Run() {
    if (!options_.headless && !window_) return 1;
    // Frames are timed for a fixed count: 600 (ten seconds of play) unless --frames says otherwise.
    if (!options_.bench.empty())
        return RunSceneBench(*this, options_.bench, options_.frames < 0 ? 600 : options_.frames);
    std::string first = options_.scene;
    if (first.empty()) {
        const auto all = Engine::RegisteredScenes();
        first = Engine::IsSceneRegistered(kFirstScene) || all.empty() ? kFirstScene : all.front();
    }
    if (!engine_->LoadSceneNow(first)) {
        std::fprintf(stderr, "no scene named '%s'\n", first.c_str());
        return 2;
    }
    if (!options_.script.empty()) return ScriptRunner(*this).RunFile(options_.script);
    for (int n = 0; !quit_ && (options_.frames < 0 || n < options_.frames); ++n) Step();
    return 0;
}

}  // namespace tv
