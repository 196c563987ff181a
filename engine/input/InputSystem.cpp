#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

namespace tv {

namespace {
// Keys are kept in the same set as fingers for the once-a-frame rule; keycodes are mapped to
// negative numbers so the two never meet.
int KeySlot(int keycode) { return -1 - (keycode & 0x7fffffff); }

bool IsInputEvent(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return true;
        default:
            return false;
    }
}

// Window points (origin top-left) to screen pixels (origin bottom-left). A high-density display
// has more pixels than points; synthetic events name no window and are in pixels already.
Vector2 FromWindow(Uint32 windowId, int x, int y) {
    Vector2 scale{1, 1};
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0)
            scale = {static_cast<float>(dw) / static_cast<float>(ww),
                     static_cast<float>(dh) / static_cast<float>(wh)};
    }
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * scale.y};
}
Vector2 FromNormalized(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.f - y) * static_cast<float>(Screen::height())};
}

float PadAxis(Sint16 raw) {
    constexpr float kDeadZone = 0.15f;
    const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    return std::abs(v) < kDeadZone ? 0.f : v;
}
}  // namespace

struct InputSystem::Queue {
    std::deque<SDL_Event> events;
};

// Pads announce themselves with a device-added event once the window's SDL has the game
// controller subsystem running (also for those plugged in before the start).
struct InputSystem::Pads {
    std::vector<SDL_GameController*> open;
    ~Pads() {
        for (auto* c : open) SDL_GameControllerClose(c);
    }
};

InputSystem::InputSystem() : queue_(std::make_unique<Queue>()), pads_(std::make_unique<Pads>()) {
    for (const char* b : {"Jump", "Submit", "Cancel"}) buttons_[b] = {};
}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* sys = engine->GetSystem<InputSystem>()) return sys;
    return engine->AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::Push(const SDL_Event& e) {
    if (IsInputEvent(e.type)) queue_->events.push_back(e);
}

void InputSystem::BeginFrame() {
    // Ended touches go; the rest rest until an event moves them.
    for (size_t i = 0; i < touches_.size();) {
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<long>(i));
            touchChanged_.erase(touchChanged_.begin() + static_cast<long>(i));
            continue;
        }
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = {0, 0};
        ++i;
    }
    changedThisFrame_.clear();
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();

    // Time since each touch last changed before this frame: a touch that moves now reports how
    // long it rested; one that begins now reports 0.
    for (size_t i = 0; i < touches_.size(); ++i)
        touches_[i].deltaTime = static_cast<float>(Time::unscaledTime - touchChanged_[i]);

    // What cannot apply this frame stays queued, in order, before anything pushed later.
    auto& pending = queue_->events;
    while (!pending.empty() && Apply(pending.front())) pending.pop_front();
    for (auto& [name, held] : buttons_) held.before = held.now;
    for (auto& [name, held] : buttons_) held.now = Input::GetButton(name);
}

const InputSystem::Held& InputSystem::Track(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Held{}).first;
    return it->second;
}

Touch* InputSystem::Find(int finger) {
    for (auto& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool InputSystem::Press(int finger, Vector2 at) {
    // A finger already down ignores a second press; one that lifted this frame presses next frame.
    if (const Touch* t = Find(finger))
        return t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
    changedThisFrame_.insert(finger);
    touches_.push_back({finger, TouchPhase::Began, at, {0, 0}, 0});
    touchChanged_.push_back(Time::unscaledTime);
    return true;
}

bool InputSystem::Move(int finger, Vector2 at) {
    Touch* t = Find(finger);
    if (!t) return true;
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
    t->deltaPosition += at - t->position;
    t->position = at;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    touchChanged_[static_cast<size_t>(t - touches_.data())] = Time::unscaledTime;
    return true;
}

bool InputSystem::Release(int finger, Vector2 at, bool canceled) {
    Touch* t = Find(finger);
    if (!t) return true;
    if (changedThisFrame_.count(finger)) return false;
    changedThisFrame_.insert(finger);
    t->deltaPosition += at - t->position;
    t->position = at;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return true;
}

bool InputSystem::KeyChange(int keycode, bool down) {
    if (down == (keys_.count(keycode) > 0)) return true;  // key repeat, or a release never pressed
    if (changedThisFrame_.count(KeySlot(keycode))) return false;
    changedThisFrame_.insert(KeySlot(keycode));
    if (down) {
        keys_.insert(keycode);
        keysDown_.insert(keycode);
    } else {
        keys_.erase(keycode);
        keysUp_.insert(keycode);
    }
    return true;
}

bool InputSystem::Apply(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            const Vector2 at = FromWindow(e.button.windowID, e.button.x, e.button.y);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (!(down ? Press(0, at) : Release(0, at, false))) return false;
            mouse_ = at;
            mouseHeld_ = down;
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            mouse_ = FromWindow(e.motion.windowID, e.motion.x, e.motion.y);
            return mouseHeld_ ? Move(0, mouse_) : true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger ids start at 1; the mouse is 0.
            const int finger = static_cast<int>(e.tfinger.fingerId) + 1;
            const Vector2 at = FromNormalized(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) return Press(finger, at);
            if (e.type == SDL_FINGERUP) return Release(finger, at, false);
            return Move(finger, at);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return KeyChange(e.key.keysym.sym, e.type == SDL_KEYDOWN);
        case SDL_TEXTINPUT:
            text_ += e.text.text;
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
                if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) pads_->open.push_back(c);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                std::erase(pads_->open, c);
                SDL_GameControllerClose(c);
                padStick_ = {0, 0};
                padButtons_.clear();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padStick_.x = PadAxis(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padStick_.y = -PadAxis(e.caxis.value);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            padButtons_.insert(e.cbutton.button);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            padButtons_.erase(e.cbutton.button);
            return true;
        default:
            return true;
    }
}

Vector2 InputSystem::digitalAxes() const {
    // Either key of a pair, or the pad's direction button, pushes all the way.
    auto held = [&](SDL_Keycode a, SDL_Keycode b, SDL_GameControllerButton pad) {
        return keys_.count(a) || keys_.count(b) || padButtons_.count(pad) ? 1.f : 0.f;
    };
    return {held(SDLK_d, SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                held(SDLK_a, SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
            held(SDLK_w, SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP) -
                held(SDLK_s, SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
}

}  // namespace tv
