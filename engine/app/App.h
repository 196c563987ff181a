#pragma once
// The running game: the engine, the platform services and the window (or none, headless).
#include "engine/app/AppOptions.h"

#include <memory>

namespace tv {

class Engine;
class SettingsStore;
class DataFolder;
class Device;
class Window;
class GlContext;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    static App* Current() { return current_; }

    Engine& engine() { return *engine_; }
    SettingsStore& settings() { return *settings_; }
    DataFolder& data() { return *data_; }
    Device& device() { return *device_; }
    const AppOptions& options() const { return options_; }
    Window* window() { return window_.get(); }
    // The screen size in pixels (the window's drawable size, or --size headless).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Runs the game: the script when one is given, else frames until quit (or --frames).
    // Returns the process exit status.
    int Run();
    // One frame. Headless and scripted runs take 1/60 s a frame; a window measures real time.
    void Step();
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Seconds of (simulated, when stepped) real time since the app started.
    double realTime() const { return realTime_; }

    // The scene the game opens in when none is asked for.
    static constexpr const char* kFirstScene = "Characters";

private:
    // The renderer: GL in the window or off-screen with --render, else one that draws nothing.
    void StartRenderer();
    // The screen's size in pixels, told to the screen queries too.
    void SetScreenSize(int width, int height);
    void SaveScreenshot();

    static inline App* current_ = nullptr;
    AppOptions options_;
    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlContext> offscreen_;  // headless drawing
    std::unique_ptr<Engine> engine_;
    int screenWidth_, screenHeight_;
    bool quit_ = false;
    bool fixedSteps_ = true;
    double realTime_ = 0;
    unsigned long long lastTicks_ = 0;
};

}  // namespace tv
