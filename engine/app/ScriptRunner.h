#pragma once
// Runs an automation script (one command a line) against the running app.
// Exit status: 0 when every expectation held, 1 at the first failing one, 2 when the script
// cannot be read or a line is malformed.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv {

class App;

class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    // A check's outcome; `expected` and `found` describe it when it fails.
    struct Check {
        bool holds = false;
        std::string expected, found;
    };
    struct Command {
        int minArgs = 0, maxArgs = 0;
        std::function<void(ScriptRunner&, const Args&)> run;
    };
    struct Condition {
        int minArgs = 0, maxArgs = 0;
        std::function<Check(ScriptRunner&, const Args&)> eval;
    };
    // A line that cannot be carried out as written (exit 2).
    struct Malformed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A check that did not hold (exit 1).
    struct Failed : std::runtime_error {
        Failed(std::string e, std::string f) : std::runtime_error(e), expected(std::move(e)), found(std::move(f)) {}
        std::string expected, found;
    };

    explicit ScriptRunner(App& app);
    ~ScriptRunner();

    int RunFile(const std::filesystem::path& file);
    int RunText(const std::string& text, const std::filesystem::path& baseDir);
    // The script's lines (number, words), each checked against its command; nothing, after
    // printing `ERROR line N: …`, when a line is malformed.
    using Lines = std::vector<std::pair<int, Args>>;
    std::optional<Lines> Parse(const std::string& text) const;

    // Areas of the game add their commands, conditions and state-dump sections here.
    void AddCommand(const std::string& name, Command c) { commands_[name] = std::move(c); }
    void AddCondition(const std::string& name, Condition c) { conditions_[name] = std::move(c); }
    void AddDumpSection(const std::string& key, std::function<void(nlohmann::json&)> fill) {
        dumpSections_.emplace_back(key, std::move(fill));
    }

    // Packages above the engine add their commands through extensions; every runner made
    // afterwards calls each of them once, in the order they were added.
    using Extension = void (*)(ScriptRunner&);
    static void AddExtension(Extension add);

    App& app() { return app_; }
    const std::filesystem::path& baseDir() const { return baseDir_; }
    // Files a script reads (file put) are found next to it; files it writes go to the working folder.
    std::filesystem::path Resolve(const std::string& path) const;
    // The whole of a file; nothing when it cannot be read (missing, a folder, a read error).
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);

    void RunFrames(long long n);
    // Runs frames until `done` holds; false when `timeoutSeconds` of game time (or a bound
    // number of frames when time stands still) passed first.
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds);
    Check Evaluate(const Args& condition);
    // `until`'s words: the condition, and its last word as the time-out when the condition has
    // more words than it takes.
    Args SplitTimeout(const Args& words, double* timeout) const;
    void WriteDump(const std::filesystem::path& file);

    // Argument helpers: throw Malformed with a clear reason.
    static double Number(const std::string& s);
    static long long Integer(const std::string& s);
    static bool Boolean(const std::string& s);  // true/false/on/off/1/0
    // A file of the data folder: a plain name, no folder.
    static const std::string& FileName(const std::string& s);
    // A line on standard output, at once, for a tool that follows the run.
    static void Print(const std::string& line);
    // Compares with OP (== != < <= > >=); floats within `tolerance`.
    static bool Compare(double a, const std::string& op, double b, double tolerance = 0);
    static bool Compare(const std::string& a, const std::string& op, const std::string& b);
    static void CheckOp(const std::string& op);

    // Splits a line into words: spaces separate, "..." groups (with \" inside), # comments.
    static Args Tokenize(const std::string& line);

private:
    const Command& Validate(const Args& words) const;
    const Condition& FindCondition(const Args& condition, size_t& argc) const;

    App& app_;
    std::filesystem::path baseDir_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Condition> conditions_;
    std::vector<std::pair<std::string, std::function<void(nlohmann::json&)>>> dumpSections_;
};

// The commands of each area of the game, in their own files.
void AddCoreScriptCommands(ScriptRunner& r);
void AddInputScriptCommands(ScriptRunner& r);
void AddRenderScriptCommands(ScriptRunner& r);
void AddPhysicsScriptCommands(ScriptRunner& r);
void AddAdScriptCommands(ScriptRunner& r);

}  // namespace tv
