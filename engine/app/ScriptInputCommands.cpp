// Automation commands of the player's input: touches, presses of named buttons through the event
// system, the stick, virtual buttons, tilt, keys and the widgets' values; the text check and the
// texts of the state dump.
#include "engine/app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tv {
namespace {
using Args = ScriptRunner::Args;
using Check = ScriptRunner::Check;
using Failed = ScriptRunner::Failed;
using Malformed = ScriptRunner::Malformed;

bool NamedSo(const GameObject& g, const std::string& nameOrPath) {
    return nameOrPath.find('/') == std::string::npos ? g.name == nameOrPath : g.Path() == nameOrPath;
}

// What keeps a widget from taking a player's touch, or empty when nothing does.
std::string WhyNotUsable(const Selectable& s) {
    if (!s.gameObject()->activeInHierarchy()) return "inactive";
    if (!s.enabled()) return "disabled";
    if (!s.interactable) return "not interactable";
    return {};
}

// The widget of type T on the object NAME that a player could use: the first usable one among the
// objects so named; when none is, the failure says why not for the first.
template <class T>
T* UsableWidget(const std::string& name, const char* kind, const std::string& expected) {
    T* first = nullptr;
    for (T* w : GameObject::FindObjectsOfType<T>(true)) {
        if (!NamedSo(*w->gameObject(), name)) continue;
        if (WhyNotUsable(*w).empty()) return w;
        if (!first) first = w;
    }
    if (!first) throw Failed(expected, std::string("no ") + kind + " named " + name);
    throw Failed(expected, name + " is " + WhyNotUsable(*first));
}

Vector2 Point(const Args& a, size_t at) {
    return {static_cast<float>(ScriptRunner::Number(a[at])),
            static_cast<float>(ScriptRunner::Number(a[at + 1]))};
}

float Unit(const std::string& word) {
    const double v = ScriptRunner::Number(word);
    if (v < -1 || v > 1) throw Malformed("'" + word + "' is outside -1..1");
    return static_cast<float>(v);
}

bool DownOrUp(const std::string& word) {
    if (word != "down" && word != "up") throw Malformed("'" + word + "' is not down or up");
    return word == "down";
}

TouchPhase Phase(const std::string& word) {
    if (word == "began") return TouchPhase::Began;
    if (word == "moved") return TouchPhase::Moved;
    if (word == "stationary") return TouchPhase::Stationary;
    if (word == "ended") return TouchPhase::Ended;
    throw Malformed("'" + word + "' is not began, moved, stationary or ended");
}

// A finger down for one frame and up the next, at a screen point.
void Tap(ScriptRunner& r, Vector2 at) {
    Input::InjectTouch(0, TouchPhase::Began, at);
    r.RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, at);
    r.RunFrames(1);
}

void Press(ScriptRunner& r, const Args& a) {
    const std::string expected = "press " + a[0];
    Button* b = UsableWidget<Button>(a[0], "button", expected);
    auto* ui = UiSystem::Get();
    ui->Layout();
    const Vector2 at =
        b->GetComponent<RectTransform>() ? b->GetComponent<RectTransform>()->screenCenter() : Vector2{-1, -1};
    Component* taker = EventSystem::HandlerAt(at);
    if (taker != b) {
        Graphic* top = EventSystem::Raycast(at);
        throw Failed(expected, top ? a[0] + " is covered by " + top->gameObject()->Path()
                                   : a[0] + " is not on a shown canvas");
    }
    Tap(r, at);
}

// The N-th (counted round) of the buttons a player could tap now, in path order; a plain frame
// when there is none. Random input finds the game's buttons this way.
void PressAny(ScriptRunner& r, const Args& a) {
    const long long n = ScriptRunner::Integer(a[0]);
    if (n < 0) throw Malformed("'" + a[0] + "' is negative");
    UiSystem::Get()->Layout();
    std::vector<std::pair<std::string, Vector2>> reachable;
    for (Button* b : GameObject::FindObjectsOfType<Button>(true)) {
        const auto* rect = b->GetComponent<RectTransform>();
        if (!WhyNotUsable(*b).empty() || !rect) continue;
        if (EventSystem::HandlerAt(rect->screenCenter()) == b)
            reachable.emplace_back(b->gameObject()->Path(), rect->screenCenter());
    }
    if (reachable.empty()) return r.RunFrames(1);
    std::sort(reachable.begin(), reachable.end(), [](auto& x, auto& y) { return x.first < y.first; });
    Tap(r, reachable[static_cast<size_t>(n) % reachable.size()].second);
}

void TouchCommand(ScriptRunner& r, const Args& a) {
    const long long finger = ScriptRunner::Integer(a[0]);
    if (finger < 0 || finger > 100) throw Malformed("a finger is 0..100");
    Input::InjectTouch(static_cast<int>(finger), Phase(a[1]), Point(a, 2));
    // One frame a touch, so that a run of touches gives a frame to each phase.
    r.RunFrames(1);
}

void SliderCommand(ScriptRunner&, const Args& a) {
    UsableWidget<Slider>(a[0], "slider", "slider " + a[0])
        ->SetValue(static_cast<float>(ScriptRunner::Number(a[1])));
}

void ToggleCommand(ScriptRunner&, const Args& a) {
    const bool on = ScriptRunner::Boolean(a[1]);
    UsableWidget<Toggle>(a[0], "toggle", "toggle " + a[0])->SetIsOn(on);
}

void TypeCommand(ScriptRunner&, const Args& a) {
    InputField* f = UsableWidget<InputField>(a[0], "input field", "type " + a[0]);
    f->SetText(a[1]);
    f->EndEdit();
}

// The text shown on the object: its text widget, or the text of its input field.
const std::string* ShownText(const GameObject& g) {
    if (auto* t = g.GetComponent<Text>()) return &t->text;
    if (auto* f = g.GetComponent<InputField>()) return &f->text();
    return nullptr;
}

Check TextCheck(ScriptRunner&, const Args& a) {
    const std::string &name = a[0], &op = a[1], &want = a[2];
    if (op != "==" && op != "!=" && op != "contains")
        throw Malformed("'" + op + "' is not ==, != or contains");
    const std::string expected = "text " + name + " " + op + " \"" + want + "\"";
    GameObject* g = GameObject::FindAny(name);
    if (!g) return {false, expected, "no object named " + name};
    const std::string* s = ShownText(*g);
    if (!s) return {false, expected, name + " has no text"};
    const bool holds = op == "contains" ? s->find(want) != std::string::npos : (*s == want) == (op == "==");
    return {holds, expected, "\"" + *s + "\""};
}

// Whether a text is drawn: on, under a shown canvas, and not fully transparent.
bool Visible(const Text& t) {
    if (!t.isActiveAndEnabled() || t.drawColor().a <= 0) return false;
    auto* c = t.GetComponentInParent<Canvas>();
    return c && c->isActiveAndEnabled();
}

void DumpTexts(nlohmann::json& out) {
    out = nlohmann::json::array();
    for (Text* t : GameObject::FindObjectsOfType<Text>(true))
        out.push_back({{"path", t->gameObject()->Path()}, {"text", t->text}, {"visible", Visible(*t)}});
}
}  // namespace

void AddInputScriptCommands(ScriptRunner& r) {
    r.AddCommand("press", {1, 1, Press});
    r.AddCommand("press-any", {1, 1, PressAny});
    r.AddCommand("tap", {2, 2, [](ScriptRunner& r, const Args& a) { Tap(r, Point(a, 0)); }});
    r.AddCommand("touch", {4, 4, TouchCommand});
    r.AddCommand("stick",
                 {2, 2, [](ScriptRunner&, const Args& a) { Input::SetStick(Unit(a[0]), Unit(a[1])); }});
    r.AddCommand("button",
                 {2, 2, [](ScriptRunner&, const Args& a) { Input::SetVirtualButton(a[0], DownOrUp(a[1])); }});
    r.AddCommand("tilt", {1, 1, [](ScriptRunner&, const Args& a) { Input::SetTilt(Unit(a[0])); }});
    r.AddCommand("slider", {2, 2, SliderCommand});
    r.AddCommand("toggle", {2, 2, ToggleCommand});
    r.AddCommand("type", {2, 2, TypeCommand});
    r.AddCommand("key", {2, 2, [](ScriptRunner&, const Args& a) {
                             if (!Input::InjectKey(a[0], DownOrUp(a[1])))
                                 throw Malformed("'" + a[0] + "' is not a key name");
                         }});
    r.AddCondition("text", {3, 3, TextCheck});
    r.AddDumpSection("texts", DumpTexts);
}

}  // namespace tv
