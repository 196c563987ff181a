/*
 * Answers the game's input queries from the state the current engine's InputSystem holds, and
 * feeds synthetic input into it. Queries fall back to a resting value when there is no engine.
 * Injected events join the system's queue and show up only after its next BeginFrame, while the
 * stick, tilt and virtual buttons are written straight into its state. Button edges depend on a
 * loop between the two classes: BeginFrame calls GetButton for each tracked name, and
 * GetButtonDown and GetButtonUp compare the results of the last two frames.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tv {

namespace {
// The getters return references, so these fallbacks must outlive the call.
const std::vector<Touch> kNoTouches;
const std::string kNoText;

// SDL needs a terminated string, which a string_view does not promise, hence the copy.
int KeyCode(std::string_view name) { return SDL_GetKeyFromName(std::string(name).c_str()); }

// The keys and pad button behind each named button.
struct ButtonBinding {
    std::string name;
    SDL_Keycode key;
    SDL_GameControllerButton pad;
};
// The engine's own, and those the packages bind when the program starts.
std::vector<ButtonBinding>& Bindings() {
    // Built on the first call, so a binding made during static initialization finds the list
    // ready. One name may have several entries, and one input may serve several names: pad A holds
    // both Jump and Submit.
    static std::vector<ButtonBinding> bindings{
        {"Jump", SDLK_SPACE, SDL_CONTROLLER_BUTTON_A},
        {"Submit", SDLK_RETURN, SDL_CONTROLLER_BUTTON_A},
        {"Cancel", SDLK_ESCAPE, SDL_CONTROLLER_BUTTON_B},
    };
    return bindings;
}

// The value furthest from rest.
float Strongest(std::initializer_list<float> values) {
    // Starting at 0 with a strict comparison, {0.3, -1, 0} gives -1, and of equal strengths the
    // earlier wins: {1, -1, 0} gives 1.
    float best = 0;
    for (float v : values)
        if (std::abs(v) > std::abs(best)) best = v;
    return std::clamp(best, -1.f, 1.f);
}

bool Has(const std::set<int>& keys, std::string_view name) {
    const int k = KeyCode(name);
    // An unknown name maps to SDLK_UNKNOWN, which must not match a key event carrying that same
    // code.
    return k != SDLK_UNKNOWN && keys.count(k) > 0;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int i) {
    // The index is a place in the list, not a finger id, and shifts as ended touches are removed.
    const auto& all = touches();
    return i >= 0 && i < static_cast<int>(all.size()) ? all[static_cast<size_t>(i)] : Touch{};
}

const std::vector<Touch>& Input::touches() {
    auto* s = InputSystem::Get();
    return s ? s->touches_ : kNoTouches;
}

Vector2 Input::mousePosition() {
    auto* s = InputSystem::Get();
    return s ? s->mouse_ : Vector2{-1, -1};
}

bool Input::GetKey(std::string_view name) {
    auto* s = InputSystem::Get();
    return s && Has(s->keys_, name);
}
bool Input::GetKeyDown(std::string_view name) {
    auto* s = InputSystem::Get();
    return s && Has(s->keysDown_, name);
}
bool Input::GetKeyUp(std::string_view name) {
    auto* s = InputSystem::Get();
    return s && Has(s->keysUp_, name);
}

const std::string& Input::inputString() {
    auto* s = InputSystem::Get();
    return s ? s->text_ : kNoText;
}

float Input::GetAxis(std::string_view name) {
    auto* s = InputSystem::Get();
    if (!s) return 0;
    const Vector2 keys = s->digitalAxes();
    if (name == "Horizontal") return Strongest({s->stick_.x, keys.x, s->padStick_.x});
    if (name == "Vertical") return Strongest({s->stick_.y, keys.y, s->padStick_.y});
    return 0;
}

bool Input::GetButton(std::string_view name) {
    auto* s = InputSystem::Get();
    if (!s) return false;
    // A virtual button that is not held falls through, so a key or pad button can still hold the
    // name.
    if (auto it = s->virtualButtons_.find(name); it != s->virtualButtons_.end() && it->second) return true;
    for (const auto& b : Bindings())
        if (name == b.name && (s->keys_.count(b.key) || s->padButtons_.count(b.pad))) return true;
    return false;
}

bool Input::BindButton(const std::string& name, const std::string& key, const std::string& padButton) {
    const SDL_Keycode k = SDL_GetKeyFromName(key.c_str());
    const SDL_GameControllerButton pad = SDL_GameControllerGetButtonFromString(padButton.c_str());
    if (k == SDLK_UNKNOWN || pad == SDL_CONTROLLER_BUTTON_INVALID) return false;
    Bindings().push_back({name, k, pad});
    return true;
}

bool Input::GetButtonDown(std::string_view name) {
    auto* s = InputSystem::Get();
    if (!s) return false;
    // A name tracked here for the first time starts as not held, so this returns false now; if the
    // button is already down, the press is reported next frame.
    const auto& held = s->Track(name);
    return held.now && !held.before;
}

bool Input::GetButtonUp(std::string_view name) {
    auto* s = InputSystem::Get();
    if (!s) return false;
    const auto& held = s->Track(name);
    return !held.now && held.before;
}

void Input::SetStick(float h, float v) {
    if (auto* s = InputSystem::Get()) s->stick_ = {std::clamp(h, -1.f, 1.f), std::clamp(v, -1.f, 1.f)};
}

Vector2 Input::stick() {
    auto* s = InputSystem::Get();
    return s ? s->stick_ : Vector2{0, 0};
}

void Input::SetVirtualButton(const std::string& name, bool held) {
    auto* s = InputSystem::Get();
    if (!s) return;
    s->virtualButtons_[name] = held;
    // Tracking the name now lets the next BeginFrame record this press as an edge even if nobody
    // has asked about the button yet.
    s->Track(name);
}

Vector3 Input::acceleration() {
    auto* s = InputSystem::Get();
    if (!s) return {0, 0, -1};
    float x = 0;
    // Once SetTilt has run, its value wins even at 0, and the keys and pad no longer tilt.
    if (s->tiltSet_)
        x = s->tilt_;
    else if (s->tiltSteering_)
        x = Strongest({s->digitalAxes().x, s->padStick_.x});
    return {x, 0, -1};
}

void Input::SetTiltSteering(bool on) {
    if (auto* s = InputSystem::Get()) s->tiltSteering_ = on;
}

bool Input::tiltSteering() {
    auto* s = InputSystem::Get();
    return s && s->tiltSteering_;
}

void Input::SetTilt(float x) {
    if (auto* s = InputSystem::Get()) {
        s->tilt_ = std::clamp(x, -1.f, 1.f);
        s->tiltSet_ = true;
    }
}

void Input::Inject(const SDL_Event& e) {
    if (auto* s = InputSystem::Get()) s->Push(e);
}

bool Input::InjectTouch(int finger, TouchPhase phase, Vector2 at) {
    if (finger < 0 || phase == TouchPhase::Canceled) return false;
    if (phase == TouchPhase::Stationary) return true;
    SDL_Event e{};
    if (finger == 0) {
        // Window pixels have their origin top-left.
        const int x = static_cast<int>(std::lround(at.x));
        // With a height of 720, y 700 becomes 20 here, and InputSystem turns it back into 700.
        const int y = Screen::height() - static_cast<int>(std::lround(at.y));
        if (phase == TouchPhase::Moved) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.type = phase == TouchPhase::Began ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = phase == TouchPhase::Began ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
    } else {
        e.type = phase == TouchPhase::Began   ? SDL_FINGERDOWN
                 : phase == TouchPhase::Moved ? SDL_FINGERMOTION
                                              : SDL_FINGERUP;
        e.tfinger.fingerId = finger - 1;  // device fingers count from 0; the mouse holds 0 here
        e.tfinger.x = at.x / static_cast<float>(Screen::width());
        e.tfinger.y = 1.f - at.y / static_cast<float>(Screen::height());
        e.tfinger.pressure = phase == TouchPhase::Ended ? 0.f : 1.f;
    }
    Inject(e);
    return true;
}

bool Input::InjectKey(std::string_view name, bool down) {
    const int code = KeyCode(name);
    if (code == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    // A down and an up injected together still span two frames, since the second change of a key
    // waits in the queue.
    Inject(e);
    return true;
}

void Input::SetTextInput(bool on) {
    // Without a window SDL has no text input to switch; typed text then comes from scripts.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace tv
