/*
 * Opens an SDL window with an OpenGL context, pumps its events and shows finished frames. Open
 * starts the SDL subsystems and hands the handles to an Impl, whose destructor undoes all of it.
 * PollEvents acts on the window's own keys and passes each event on to the installed handler. A
 * screenshot key press only sets a flag there, which TakeScreenshotRequest later reads and clears.
 */
#include "engine/app/Window.h"

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <utility>

namespace tv {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::function<void(const SDL_Event&)> onEvent;
    bool screenshotRequested = false;
    // The context goes before its window, and the subsystems last. Null handles are skipped, so
    // this also cleans up after an Open that failed halfway.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    // Fails before an Impl exists, so its destructor doesn't quit subsystems that were never
    // started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when the window is created, so they must be set before it.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn into the renderer's own framebuffer and copied to the window, so the
    // window's buffers need no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // On failure impl goes out of scope, which releases whatever was opened and quits the
    // subsystems.
    if (!OpenGlWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, impl->window, impl->context, error))
        return nullptr;
    // Swaps wait for the display's refresh; the call needs the context to be current.
    SDL_GL_SetSwapInterval(1);
    Log::Info("Window {}x{}, OpenGL {}", width, height,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::PollEvents() {
    SDL_Event e;
    bool open = true;
    // Empties the queue even after a quit event, so the handler still gets the events behind it.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        // Key repeats are skipped, or holding F11 would flip full screen back and forth.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            if (e.key.keysym.sym == SDLK_F12) impl_->screenshotRequested = true;
        }
        if (impl_->onEvent) impl_->onEvent(e);
    }
    return open;
}

void Window::SetEventHandler(std::function<void(const SDL_Event&)> handler) {
    impl_->onEvent = std::move(handler);
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(impl_->window, &w, nullptr);
    return w;
}
int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(impl_->window, nullptr, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, nullptr);
    return w;
}
int Window::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(impl_->window, nullptr, &h);
    return h;
}

void Window::ToggleFullscreen() {
    // Desktop full screen keeps the display mode, so switching is quick and the size follows the display.
    SDL_SetWindowFullscreen(impl_->window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The desktop full screen flag contains this bit, so the test holds for both kinds of full screen.
bool Window::fullscreen() const { return SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN; }

// Several presses between two calls count as one request.
bool Window::TakeScreenshotRequest() { return std::exchange(impl_->screenshotRequested, false); }

unsigned long long Window::Ticks() { return SDL_GetTicks64(); }

}  // namespace tv
