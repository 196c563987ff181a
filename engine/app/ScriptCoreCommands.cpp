// Automation commands of the engine itself: time, scenes, the profile, the device, files,
// the state dump and the checks on them.
#include "engine/app/App.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"

#include <fmt/format.h>

#include <climits>

namespace tv {
namespace {
using Args = ScriptRunner::Args;
using Check = ScriptRunner::Check;
using Malformed = ScriptRunner::Malformed;

// Drops trailing zeros and keeps six significant digits, so 1.5 prints as "1.5" rather than
// "1.500000".
std::string Fmt(float v) { return fmt::format("{:g}", v); }

GameObject* Named(const std::string& name) { return GameObject::FindAny(name); }

// Must run before the kind is used: the preference functions treat whatever is not string, float
// or bool as int, so a misspelt kind would otherwise be handled as an integer.
void CheckKind(const std::string& kind) {
    if (kind != "int" && kind != "float" && kind != "string" && kind != "bool")
        throw Malformed("'" + kind + "' is not int, float, string or bool");
}

// Takes KIND KEY OP VALUE and returns whether it holds together with the expected and found texts,
// which a failing script shows. Kind and operator are checked before the store is read, so a
// typing mistake surfaces as a malformed line and not as an unmet condition.
Check PrefCheck(ScriptRunner& r, const Args& a) {
    const std::string &kind = a[0], &key = a[1], &op = a[2], &want = a[3];
    CheckKind(kind);
    ScriptRunner::CheckOp(op);
    SettingsStore& s = r.app().settings();
    const std::string expected = "pref " + kind + " " + key + " " + op + " " + want;
    if (kind == "string") {
        const std::string v = s.GetString(key);
        return {ScriptRunner::Compare(v, op, want), expected, "\"" + v + "\""};
    }
    if (kind == "float") {
        const float v = s.GetFloat(key);
        // The store gives a float while the script's number is a double: 0.1 as a float is about
        // 0.1000000015, so an exact comparison would fail.
        return {ScriptRunner::Compare(v, op, ScriptRunner::Number(want), 1e-4), expected, Fmt(v)};
    }
    if (kind == "bool") {
        const bool v = s.GetInt(key) == 1;  // only 1 reads as true
        return {ScriptRunner::Compare(v, op, ScriptRunner::Boolean(want)), expected, v ? "true" : "false"};
    }
    const int v = s.GetInt(key);
    // Both sides are compared as doubles, which hold every 32-bit integer exactly.
    return {ScriptRunner::Compare(v, op, static_cast<double>(ScriptRunner::Integer(want))), expected,
            std::to_string(v)};
}

// Handles "pref set KIND KEY VALUE". A value that cannot be used is reported as malformed, a write
// the store turns down as a failure.
void PrefSet(ScriptRunner& r, const Args& a) {
    if (a[0] != "set") throw Malformed("'pref' takes 'set' here");
    const std::string &kind = a[1], &key = a[2], &value = a[3];
    CheckKind(kind);
    SettingsStore& s = r.app().settings();
    bool ok;
    if (kind == "string") {
        ok = s.SetString(key, value);
    } else if (kind == "float") {
        ok = s.SetFloat(key, static_cast<float>(ScriptRunner::Number(value)));
    } else if (kind == "bool") {
        // Booleans share the integer storage, and 1 is the value PrefCheck reads back as true.
        ok = s.SetInt(key, ScriptRunner::Boolean(value) ? 1 : 0);
    } else {
        const long long v = ScriptRunner::Integer(value);
        // Without this test the cast below would silently change the number: 2147483648 does not
        // fit and would be stored as something else.
        if (v < INT_MIN || v > INT_MAX) throw Malformed("'" + value + "' does not fit a 32-bit integer");
        ok = s.SetInt(key, static_cast<int>(v));
    }
    if (!ok) throw ScriptRunner::Failed("pref " + key + " written", "the profile store refused the write");
}

// A value a component exposes, as text, for `value NAME.FIELD`.
struct FieldFinder : FieldVisitor {
    std::string want;
    // Stays empty until a field matches; ValueCheck uses that to tell a missing field from one
    // whose value is zero or false.
    std::optional<FieldValue> found;
    void Field(std::string_view name, FieldValue v) override {
        // The first match wins, so a later field of the same name cannot replace it.
        if (!found && name == want) found = std::move(v);
    }
};

Check ValueCheck(ScriptRunner&, const Args& a) {
    const std::string &target = a[0], &op = a[1], &want = a[2];
    const std::string expected = "value " + target + " " + op + " " + want;
    // Splits at the last dot, so object names may contain dots but field names may not:
    // "Door.Left.angle" means the field angle of "Door.Left".
    const size_t dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        throw Malformed("'" + target + "' is not NAME.FIELD");
    GameObject* g = Named(target.substr(0, dot));
    // A missing object makes the check false instead of throwing, which lets "until" wait for an
    // object that has yet to be created. A missing field below is treated the same way.
    if (!g) return {false, expected, "no object named " + target.substr(0, dot)};
    FieldFinder f;
    f.want = target.substr(dot + 1);
    // Components are asked in their order on the object, so when two expose the same name the
    // earlier one answers.
    for (auto& c : g->components()) {
        c->VisitFields(f);
        if (f.found) break;
    }
    if (!f.found) return {false, expected, "no field " + f.want};
    // The type of the exposed value decides how the script's word is read. Only floating-point
    // fields get a tolerance: against 3.00005 a float field holding 3 passes, an integer field
    // holding 3 does not.
    return std::visit(
        [&](auto&& v) -> Check {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return {ScriptRunner::Compare(v, op, want), expected, "\"" + v + "\""};
            else if constexpr (std::is_same_v<T, bool>)
                return {ScriptRunner::Compare(v, op, ScriptRunner::Boolean(want)), expected, v ? "true" : "false"};
            else
                return {ScriptRunner::Compare(static_cast<double>(v), op, ScriptRunner::Number(want),
                                              std::is_floating_point_v<T> ? 1e-4 : 0),
                        expected, fmt::format("{}", v)};
        },
        *f.found);
}

}  // namespace

// Commands act and throw when they cannot; conditions return a Check that "until" and "expect"
// judge, so one word such as "pref" or "file" can serve as both. The two numbers before each
// handler bound its argument count. Handlers index their arguments directly, so the lower bound
// has to cover whatever they read without testing the size.
void AddCoreScriptCommands(ScriptRunner& r) {
    // --- time and scenes
    r.AddCommand("scene", {1, 1, [](ScriptRunner& r, const Args& a) {
        Engine& e = r.app().engine();
        if (!e.LoadScene(a[0])) throw ScriptRunner::Failed("scene " + a[0] + " to load", "no such scene");
        // A scene that leaves for another while it starts (a pass-through) is done once it has left.
        bool loaded = false;
        // Remembers that the scene was loaded at some point, because a pass-through scene may no
        // longer be the active one when the condition below looks.
        const int watch = e.AddSceneLoaded([&](Scene& s) { loaded = loaded || s.name() == a[0]; });
        const bool ok = r.RunUntil(
            [&] {
                if (!loaded || e.IsLoadPending()) return false;
                // If the requested scene is still active, its objects must also have run their
                // Start before the script goes on.
                return e.activeScene()->name() != a[0] || !e.HasPendingStarts();
            },
            30);
        // Has to happen before the throw as well, since the callback refers to a local variable of
        // this handler.
        e.RemoveSceneLoaded(watch);
        if (!ok) throw ScriptRunner::Failed("scene " + a[0] + " started", "still starting after 30 s");
    }});
    r.AddCommand("frames", {1, 1, [](ScriptRunner& r, const Args& a) {
        const long long n = ScriptRunner::Integer(a[0]);
        if (n < 0) throw Malformed("a frame count can't be negative");
        r.RunFrames(n);
    }});
    r.AddCommand("wait", {1, 1, [](ScriptRunner& r, const Args& a) {
        const double s = ScriptRunner::Number(a[0]), end = Time::time + s;
        // The small allowance absorbs rounding: added-up steps of 1/60 s can end a hair below the
        // target and would cost one more frame.
        if (!r.RunUntil([&] { return Time::time >= end - 1e-9; }, s + 1e-6))
            throw ScriptRunner::Failed("wait " + a[0] + " s of game time", "game time stands still");
    }});
    r.AddCommand("wait-real", {1, 1, [](ScriptRunner& r, const Args& a) {
        // Follows unscaled time and steps the app directly. There is no timeout here, so a quit
        // request is the only other way out of the loop, and it does not count as a failure.
        const double end = Time::unscaledTime + ScriptRunner::Number(a[0]);
        while (Time::unscaledTime < end - 1e-9 && !r.app().quitRequested()) r.app().Step();
    }});
    r.AddCommand("until", {1, 64, [](ScriptRunner& r, const Args& a) {
        double timeout = 30;
        const Args cond = r.SplitTimeout(a, &timeout);
        Check last;
        const bool ok = r.RunUntil([&] { return (last = r.Evaluate(cond)).holds; }, timeout);
        // Reports the last evaluation, so the message shows the state at the moment of giving up.
        // The condition is evaluated again and again, so conditions must not change anything.
        if (!ok) throw ScriptRunner::Failed(last.expected + " within " + Fmt(timeout) + " s", last.found);
    }});
    r.AddCommand("expect", {1, 64, [](ScriptRunner& r, const Args& a) {
        // Evaluated once, without stepping a frame; use "until" for something that needs time.
        const Check c = r.Evaluate(a);
        if (!c.holds) throw ScriptRunner::Failed(c.expected, c.found);
    }});

    // --- profile, device and files
    r.AddCommand("pref", {4, 4, PrefSet});
    r.AddCommand("language", {1, 1, [](ScriptRunner& r, const Args& a) {
        if (!r.app().device().SetLanguage(a[0])) throw Malformed("'" + a[0] + "' is not a language code");
    }});
    r.AddCommand("clock", {1, 1, [](ScriptRunner& r, const Args& a) {
        const auto t = LocalDateTime::Parse(a[0]);
        // Text that does not parse and a time the device refuses give the same message.
        if (!t || !r.app().device().SetClock(*t)) throw Malformed("'" + a[0] + "' is not YYYY-MM-DDTHH:MM:SS");
    }});
    r.AddCommand("file", {2, 3, [](ScriptRunner& r, const Args& a) {
        DataFolder& d = r.app().data();
        if (a[0] == "delete" && a.size() == 2) {
            d.Delete(ScriptRunner::FileName(a[1]));
        } else if (a[0] == "put" && a.size() == 3) {
            // Called for its check before the source is read; the returned name is not needed, as
            // Write takes the argument itself.
            ScriptRunner::FileName(a[1]);
            const auto text = ScriptRunner::ReadFile(r.Resolve(a[2]));
            if (!text) throw Malformed("cannot read '" + a[2] + "'");
            if (!d.Write(a[1], std::vector<uint8_t>(text->begin(), text->end())))
                throw ScriptRunner::Failed("file " + a[1] + " written", "the write failed");
        } else {
            throw Malformed("use 'file put NAME SOURCE' or 'file delete NAME'");
        }
    }});
    // A line for a tool that follows the run (the crash test logs what is acknowledged).
    r.AddCommand("print", {1, 64, [](ScriptRunner&, const Args& a) {
        std::string line;
        // Words are joined by single spaces, whatever spacing the script had between them.
        for (const std::string& w : a) line += (line.empty() ? "" : " ") + w;
        ScriptRunner::Print(line);
    }});
    // Files a script writes go to the working folder; files it reads are next to the script.
    r.AddCommand("dump", {1, 1, [](ScriptRunner& r, const Args& a) { r.WriteDump(a[0]); }});

    // --- checks
    r.AddCondition("scene", {1, 1, [](ScriptRunner& r, const Args& a) -> Check {
        const std::string now = r.app().engine().activeScene()->name();
        return {now == a[0], "scene " + a[0], now};
    }});
    r.AddCondition("pref", {4, 4, PrefCheck});
    r.AddCondition("active", {2, 2, [](ScriptRunner&, const Args& a) -> Check {
        // Read before the object is looked up, so a wrong word is reported even when the object is
        // missing.
        const bool want = ScriptRunner::Boolean(a[1]);
        GameObject* g = Named(a[0]);
        const std::string expected = "active " + a[0] + " " + a[1];
        // A missing object satisfies neither on nor off; absence is tested with "exists".
        if (!g) return {false, expected, "no object named " + a[0]};
        return {g->activeInHierarchy() == want, expected, g->activeInHierarchy() ? "active" : "inactive"};
    }});
    r.AddCondition("exists", {2, 2, [](ScriptRunner&, const Args& a) -> Check {
        const bool want = ScriptRunner::Boolean(a[1]);
        const bool has = Named(a[0]) != nullptr;
        return {has == want, "exists " + a[0] + " " + a[1], has ? "exists" : "missing"};
    }});
    r.AddCondition("file", {2, 2, [](ScriptRunner& r, const Args& a) -> Check {
        // Without this test a misspelt word would be taken to mean "missing" by the comparison
        // below.
        if (a[1] != "exists" && a[1] != "missing") throw Malformed("use 'file NAME exists' or 'file NAME missing'");
        const bool has = r.app().data().Exists(a[0]);
        return {has == (a[1] == "exists"), "file " + a[0] + " " + a[1], has ? "exists" : "missing"};
    }});
    r.AddCondition("log", {1, 1, [](ScriptRunner&, const Args& a) -> Check {
        // The search covers the log, while the found text quotes only its last line as a hint. An
        // empty log has no last line to quote.
        return {Log::Contains(a[0]), "log \"" + a[0] + "\"",
                Log::Lines().empty() ? "an empty log" : "last line \"" + Log::Lines().back() + "\""};
    }});
    r.AddCondition("position", {5, 5, [](ScriptRunner&, const Args& a) -> Check {
        const Vector3 want(ScriptRunner::Number(a[1]), ScriptRunner::Number(a[2]), ScriptRunner::Number(a[3]));
        const double tol = ScriptRunner::Number(a[4]);
        const std::string expected = fmt::format("position {} within {} of ({}, {}, {})", a[0], a[4], a[1], a[2], a[3]);
        GameObject* g = Named(a[0]);
        if (!g) return {false, expected, "no object named " + a[0]};
        const Vector3 p = g->transform()->position();
        // The tolerance is a radius, not a limit per axis: with 0.1, being off by 0.08 in both x
        // and y is a distance of about 0.113 and fails.
        return {Distance(p, want) <= tol, expected, fmt::format("({:g}, {:g}, {:g})", p.x, p.y, p.z)};
    }});
    r.AddCondition("timescale", {1, 1, [](ScriptRunner&, const Args& a) -> Check {
        return {ScriptRunner::Compare(Time::timeScale, "==", ScriptRunner::Number(a[0]), 1e-6), "timescale " + a[0],
                Fmt(Time::timeScale)};
    }});
    // Reaches whatever components expose through VisitFields, so newly exposed state can be
    // checked from a script without another condition here.
    r.AddCondition("value", {3, 3, ValueCheck});
}

}  // namespace tv
