#pragma once
// The desktop window with its OpenGL 3.3 core context (SDL2). Kept free of SDL and GL headers.
// Resizable and HiDPI-aware: the drawable size (pixels) is the screen size. F11 toggles full
// screen; F12 asks for a screenshot, which the app takes after the frame.
#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace tv {

class Window {
public:
    // Opens a window of the given size; `error` says why when it could not.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();

    // Handles the desktop's events; false once the window was closed. Every event also goes to
    // the handler (the input system installs one).
    bool PollEvents();
    void SetEventHandler(std::function<void(const SDL_Event&)> handler);
    void Present();
    // Size in screen points (the desktop's units).
    int width() const;
    int height() const;
    // Size in pixels, larger than the point size on HiDPI displays.
    int drawableWidth() const;
    int drawableHeight() const;
    void ToggleFullscreen();
    bool fullscreen() const;
    // True once after F12 was pressed.
    bool TakeScreenshotRequest();
    // Milliseconds since SDL started.
    static unsigned long long Ticks();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
