#pragma once
// An OpenGL 3.3 core context without a window on screen: SDL's "offscreen" video driver (EGL,
// Mesa llvmpipe where there is no GPU). No X server is needed.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace tv {

// The one place the game's OpenGL context is chosen (3.3 core, valid as GLSL ES 3.00): opens an
// SDL window with `flags` (OpenGL added) and makes its context. SDL video must be running. False
// with `error` set when either cannot be made; what was made is left in `window` and `context`
// for the caller to close.
bool OpenGlWindow(const char* title, int x, int y, int width, int height, uint32_t flags, SDL_Window*& window,
                  void*& context, std::string& error);

class GlContext {
public:
    // Null with `error` set when no context can be made.
    static std::unique_ptr<GlContext> CreateOffscreen(std::string& error);
    ~GlContext();
    void MakeCurrent();
    // After each frame's drawing: waits until the frame before is drawn, so that no more than
    // one frame's work waits in the driver.
    void EndFrame();

private:
    struct Impl;
    explicit GlContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
