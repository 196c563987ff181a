#include "engine/app/App.h"

#include "engine/app/ScriptRunner.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"

#include <cstdio>
#include <random>

namespace tv {

App::App(AppOptions options) : options_(std::move(options)) {
    current_ = this;
    Log::Clear();
    const auto dir = options_.dataDir.empty() ? DataFolder::DefaultPath() : options_.dataDir;
    data_ = std::make_unique<DataFolder>(dir);
    // The profile lives in a folder of its own so that the data folder lists only the game's files.
    settings_ = std::make_unique<SettingsStore>(dir / "profile" / "profile.sqlite");
    device_ = std::make_unique<Device>();
    if (options_.language) device_->SetLanguage(*options_.language);  // a bad code is logged, the locale's kept
    fixedSteps_ = options_.headless || !options_.script.empty();
    if (fixedSteps_) device_->SetTimeSource([this] { return realTime_; });

    if (!options_.headless) {
        std::string error;
        window_ = Window::Open("Torqueville", options_.width, options_.height, error);
        if (!window_) Log::Error("No window: {}", error);
    }
    engine_ = std::make_unique<Engine>();
    if (window_) window_->SetEventHandler(Input::Inject);  // the desktop's input joins the frame's queue
    Random::InitState(options_.seed ? *options_.seed : std::random_device{}());
}

App::~App() {
    engine_.reset();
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
        window_->BeginFrame(0.53f, 0.72f, 0.9f);
    }
    realTime_ += dt;
    engine_->Frame(dt);
    if (window_) window_->Present();
}

int App::Run() {
    if (!options_.headless && !window_) return 1;
    if (!options_.bench.empty()) {
        std::fprintf(stderr, "no bench scenario named '%s'\n", options_.bench.c_str());
        return 2;
    }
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
