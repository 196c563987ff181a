/*
 * Turns script text into words, looks up the command that the first word names, and runs the lines
 * in order against the app. Commands and conditions live in maps filled by the constructor, and
 * both the check before the run and the run itself look them up there. Errors travel as
 * exceptions: helpers throw Malformed or Failed, and RunText turns them into a message on standard
 * error and an exit status. Commands advance the game through RunFrames and RunUntil, which step
 * the app and stop once it wants to quit.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tv {

namespace {
// The list is a static inside a function, so it is built on first use; AddExtension can then be
// called even while other files' globals are still being initialised.
std::vector<ScriptRunner::Extension>& Extensions() {
    static std::vector<ScriptRunner::Extension> all;
    return all;
}
}  // namespace

void ScriptRunner::AddExtension(Extension add) { Extensions().push_back(add); }

// Extensions come last. AddCommand and AddCondition assign by name, so an extension that reuses a
// built-in name replaces the built-in entry for this runner.
ScriptRunner::ScriptRunner(App& app) : app_(app) {
    AddCoreScriptCommands(*this);
    AddInputScriptCommands(*this);
    AddRenderScriptCommands(*this);
    AddPhysicsScriptCommands(*this);
    AddAdScriptCommands(*this);
    for (Extension add : Extensions()) add(*this);
}
ScriptRunner::~ScriptRunner() = default;

ScriptRunner::Args ScriptRunner::Tokenize(const std::string& line) {
    Args words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank because getline leaves it at the end of a line
        // with Windows line endings.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string w;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    w += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    w += line[i++];
                }
            }
            if (!closed) throw Malformed("a quoted word is not closed");
            // An empty pair of quotes still adds a word, which lets a script pass an empty
            // argument.
            words.push_back(std::move(w));
        } else {
            // An unquoted word runs to the next blank, so a # or a quote inside it is an ordinary
            // character: a#b is one word, while a #b leaves only a.
            const size_t end = line.find_first_of(" \t\r", i);
            words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return words;
}

double ScriptRunner::Number(const std::string& s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up, so 5x is refused. from_chars also reads inf and nan, which
    // isfinite turns away.
    if (ec != std::errc{} || p != s.data() + s.size() || !std::isfinite(v))
        throw Malformed("'" + s + "' is not a number");
    return v;
}

const std::string& ScriptRunner::FileName(const std::string& s) {
    if (!DataFolder::PlainName(s)) throw Malformed("'" + s + "' is not a file name");
    return s;
}

void ScriptRunner::Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Standard output is usually buffered when it goes to a pipe, so without the flush a reader
    // would get the line late.
    std::fflush(stdout);
}

long long ScriptRunner::Integer(const std::string& s) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A value too large for long long sets ec and is refused rather than wrapped.
    if (ec != std::errc{} || p != s.data() + s.size()) throw Malformed("'" + s + "' is not a whole number");
    return v;
}

bool ScriptRunner::Boolean(const std::string& s) {
    if (s == "true" || s == "on" || s == "1") return true;
    if (s == "false" || s == "off" || s == "0") return false;
    throw Malformed("'" + s + "' is not true or false");
}

void ScriptRunner::CheckOp(const std::string& op) {
    if (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=")
        throw Malformed("'" + op + "' is not a comparison (== != < <= > >=)");
}

bool ScriptRunner::Compare(double a, const std::string& op, double b, double tol) {
    CheckOp(op);
    // Values within the tolerance count as equal for every operator, so the strict ones exclude
    // them. With a = 1, b = 1.05 and tol = 0.1, < is false while <= and == are true.
    const bool eq = std::abs(a - b) <= tol;
    if (op == "==") return eq;
    if (op == "!=") return !eq;
    if (op == "<") return a < b && !eq;
    if (op == "<=") return a < b || eq;
    if (op == ">") return a > b && !eq;
    return a > b || eq;
}

bool ScriptRunner::Compare(const std::string& a, const std::string& op, const std::string& b) {
    CheckOp(op);
    // Texts compare character by character, not as numbers: "10" is less than "9".
    const int c = a.compare(b);
    if (op == "==") return c == 0;
    if (op == "!=") return c != 0;
    if (op == "<") return c < 0;
    if (op == "<=") return c <= 0;
    if (op == ">") return c > 0;
    return c >= 0;
}

std::filesystem::path ScriptRunner::Resolve(const std::string& path) const {
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : baseDir_ / p;
}

std::optional<std::string> ScriptRunner::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    char chunk[1 << 16];
    // A read error (a folder opens, then fails to read) sets the bad bit rather than throwing.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    // Only a read that reached the end counts. An empty file gives an empty text, while a file
    // that did not open has no end-of-file bit and gives nothing.
    if (!in.eof() || in.bad()) return std::nullopt;
    return text;
}

void ScriptRunner::RunFrames(long long n) {
    for (long long i = 0; i < n && !app_.quitRequested(); ++i) app_.Step();
}

bool ScriptRunner::RunUntil(const std::function<bool()>& done, double timeout) {
    const double start = Time::time;
    // Bound the frames too, so a stopped clock (time scale 0) cannot hang a script; a time-out
    // longer than any run bounds them at a count no run reaches.
    const long long maxFrames = static_cast<long long>(std::min(timeout * 60.0 * 20.0, 1e18)) + 600;
    // The condition is tested before the limits, so one that already holds succeeds without a
    // frame, even with a time-out of 0.
    for (long long i = 0; !done(); ++i) {
        if (Time::time - start >= timeout || i >= maxFrames || app_.quitRequested()) return false;
        app_.Step();
    }
    return true;
}

const ScriptRunner::Condition& ScriptRunner::FindCondition(const Args& c, size_t& argc) const {
    if (c.empty()) throw Malformed("a condition is missing");
    auto it = conditions_.find(c[0]);
    if (it == conditions_.end()) throw Malformed("unknown condition '" + c[0] + "'");
    argc = c.size() - 1;
    if (static_cast<int>(argc) < it->second.minArgs || static_cast<int>(argc) > it->second.maxArgs)
        throw Malformed("condition '" + c[0] + "' takes " + std::to_string(it->second.minArgs) +
                        (it->second.maxArgs != it->second.minArgs ? "-" + std::to_string(it->second.maxArgs) : "") +
                        " words");
    return it->second;
}

ScriptRunner::Args ScriptRunner::SplitTimeout(const Args& words, double* timeout) const {
    auto it = words.empty() ? conditions_.end() : conditions_.find(words[0]);
    // The last word is a time-out only when there is one too many for the condition. text takes 3
    // words, so "text score == 5 10" gives a time-out of 10; without the 10, *timeout keeps the
    // caller's value. An unknown condition passes through for FindCondition to report.
    if (it == conditions_.end() || static_cast<int>(words.size()) - 1 <= it->second.maxArgs) return words;
    *timeout = Number(words.back());
    if (*timeout < 0) throw Malformed("a time-out can't be negative");
    return Args(words.begin(), words.end() - 1);
}

ScriptRunner::Check ScriptRunner::Evaluate(const Args& c) {
    size_t argc = 0;
    const Condition& cond = FindCondition(c, argc);
    return cond.eval(*this, Args(c.begin() + 1, c.end()));
}

// Needs at least one word, since it reads w[0]. It checks the number of words, not their values,
// so a command can still throw Malformed when it runs.
const ScriptRunner::Command& ScriptRunner::Validate(const Args& w) const {
    auto it = commands_.find(w[0]);
    if (it == commands_.end()) throw Malformed("unknown command '" + w[0] + "'");
    const int argc = static_cast<int>(w.size()) - 1;
    if (argc < it->second.minArgs || argc > it->second.maxArgs)
        throw Malformed("'" + w[0] + "' takes " + std::to_string(it->second.minArgs) +
                        (it->second.maxArgs != it->second.minArgs ? " to " + std::to_string(it->second.maxArgs) : "") +
                        " words after it");
    // These two carry a condition of their own, checked here so that a misspelled one fails before
    // the script starts. The time-out is parsed only to check it, and its value is dropped.
    if (w[0] == "expect" || w[0] == "until") {
        const Args words(w.begin() + 1, w.end());
        double timeout = 0;
        size_t argc2 = 0;
        FindCondition(w[0] == "until" ? SplitTimeout(words, &timeout) : words, argc2);
    }
    return it->second;
}

int ScriptRunner::RunFile(const std::filesystem::path& file) {
    const auto text = ReadFile(file);
    if (!text) {
        std::fprintf(stderr, "ERROR line 0: cannot read the script %s\n", file.string().c_str());
        return 2;
    }
    // Relative paths in the script resolve against its own folder, made absolute here so that a
    // later change of working folder does not matter.
    return RunText(*text, std::filesystem::absolute(file).parent_path());
}

std::optional<ScriptRunner::Lines> ScriptRunner::Parse(const std::string& text) const {
    Lines lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // an editor.
        ++number;
        try {
            Args words = Tokenize(line);
            if (words.empty()) continue;
            Validate(words);
            lines.emplace_back(number, std::move(words));
        } catch (const Malformed& e) {
            std::fprintf(stderr, "ERROR line %d: %s\n", number, e.what());
            return std::nullopt;
        }
    }
    return lines;
}

int ScriptRunner::RunText(const std::string& text, const std::filesystem::path& baseDir) {
    baseDir_ = baseDir;
    // Read every line first: a malformed line fails the script before anything runs.
    const auto lines = Parse(text);
    if (!lines) return 2;
    for (const auto& [n, words] : *lines) {
        // Each line finds the files the game was writing whole and recorded (see AUTOMATION.md).
        app_.data().FinishWrites(true);
        try {
            // Parse keeps only the words, so the command is looked up again; it receives the words
            // after its name.
            Validate(words).run(*this, Args(words.begin() + 1, words.end()));
        } catch (const Malformed& e) {
            std::fprintf(stderr, "ERROR line %d: %s\n", n, e.what());
            return 2;
        } catch (const Failed& f) {
            std::fprintf(stderr, "FAIL line %d: %s / %s\n", n, f.expected.c_str(), f.found.c_str());
            return 1;
        }
        // Frames no longer advance once the game quits: the rest of the script cannot run.
        if (app_.quitRequested()) {
            std::fprintf(stderr, "the game quit at line %d\n", n);
            return 0;
        }
    }
    return 0;
}

}  // namespace tv
