#include "engine/render/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace tv {

struct GlContext::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLsync lastFrame = nullptr;  // the fence after the frame before
    ~Impl() {
        if (lastFrame) glDeleteSync(lastFrame);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

bool OpenGlWindow(const char* title, int x, int y, int width, int height, uint32_t flags, SDL_Window*& window,
                  void*& context, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow(title, x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (!window) {
        error = SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

GlContext::GlContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlContext::~GlContext() = default;

std::unique_ptr<GlContext> GlContext::CreateOffscreen(std::string& error) {
    // Only takes effect when video is not already running with another driver.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!OpenGlWindow("Torqueville", 0, 0, 16, 16, SDL_WINDOW_HIDDEN, impl->window, impl->context, error))
        return nullptr;
    return std::unique_ptr<GlContext>(new GlContext(std::move(impl)));
}

void GlContext::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

void GlContext::EndFrame() {
    // A window's swap waits for the frame shown before; nothing waits off screen, and a software
    // rasteriser slower than the frames queues every frame's binned triangles (hundreds of
    // megabytes). One frame is drawn while the next is built, as with a window's two buffers.
    const GLsync frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (impl_->lastFrame) {
        glClientWaitSync(impl_->lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(impl_->lastFrame);
    }
    impl_->lastFrame = frame;
}

}  // namespace tv
