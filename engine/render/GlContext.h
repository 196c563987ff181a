#pragma once
// An OpenGL 3.3 core context without a window on screen: SDL's "offscreen" video driver (EGL,
// Mesa llvmpipe where there is no GPU). No X server is needed.
#include <memory>
#include <string>

namespace tv {

class GlContext {
public:
    // Null with `error` set when no context can be made.
    static std::unique_ptr<GlContext> CreateOffscreen(std::string& error);
    ~GlContext();
    void MakeCurrent();

private:
    struct Impl;
    explicit GlContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
