/*
 * Runs small text scripts against a headless app and checks their exit status and their effect on
 * settings and files. The fixture opens a scene with one object, Marker, before a script starts.
 * Each Run makes a new ScriptRunner on the same app, so settings written by one script are still
 * there for the next. Status 0 means passed, 1 a failed expectation and 2 a script error.
 */
#include "engine/app/App.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/app/HeadlessOptions.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tv {
namespace {

namespace fs = std::filesystem;

class Scripts : public ::testing::Test {
protected:
    Scripts() {
        Log::SetEcho(false);
        Engine::RegisterScene("ScriptScene", [](Scene&) { GameObject::Create("Marker"); });
        AppOptions o = test::HeadlessOptions(dir_ / "data");
        o.scene = "ScriptScene";
        app_ = std::make_unique<App>(o);
        // Opens the scene at once, so a script's first line can already find Marker without
        // running a frame.
        app_->engine().LoadSceneNow("ScriptScene");
    }
    // The folder is where relative paths in a script are looked up, such as photo.png in a file
    // put line.
    int Run(const std::string& text) { return ScriptRunner(*app_).RunText(text, dir_); }
    struct Case {
        const char* script;
        int status;
    };
    void ExpectStatuses(std::initializer_list<Case> cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.script);
            EXPECT_EQ(Run(c.script), c.status);
        }
    }

    test::TempFolder folder_;  // declared first: removed after the app has closed
    // Initialised from folder_, so it has to be declared after it.
    const fs::path dir_ = folder_.path();
    std::unique_ptr<App> app_;
};

TEST_F(Scripts, ExitStatusTellsPassFailAndMalformed) {
    // A well-formed expectation that does not hold gives 1, even for an object that does not
    // exist. Unknown commands, missing or non-numeric arguments and values out of range give 2:
    // 99999999999 is more than a 32-bit int holds, and there is no month 13.
    ExpectStatuses({
        {"expect scene ScriptScene\nexpect exists Marker true\n", 0},
        {"# only a comment\n\n", 0},
        {"expect scene Elsewhere\n", 1},
        {"expect active Nobody true\n", 1},
        {"frames 1\nexpect exists Marker false\nframes 1\n", 1},
        {"frobnicate 3\n", 2},
        {"frames\n", 2},
        {"expect pref int Money ~ 3\n", 2},
        {"expect \"unclosed\n", 2},
        {"expect nonsense\n", 2},
        {"frames 1\nframes x\n", 2},
        {"pref set int Money 99999999999\n", 2},
        {"clock 2026-13-01T00:00:00\n", 2},
    });
}

TEST_F(Scripts, MalformedLineFailsBeforeAnythingRuns) {
    EXPECT_EQ(Run("pref set int Ran 1\nexpect\n"), 2);
    // The first line is valid and would have stored 1. Reading the default 0 shows that the whole
    // text is checked before any line is carried out.
    EXPECT_EQ(app_->settings().GetInt("Ran"), 0);
}

// A bool is stored as an int, which is why Sound also reads as the int 1.
TEST_F(Scripts, ProfileValuesOfEveryKind) {
    EXPECT_EQ(Run("pref set int Money 100\n"
                  "pref set float Volume 0.25\n"
                  "pref set string Car \"Camaro_withDoor\"\n"
                  "pref set bool Sound true\n"
                  "expect pref int Money >= 100\n"
                  "expect pref float Volume == 0.25\n"
                  "expect pref string Car == Camaro_withDoor\n"
                  "expect pref bool Sound == true\n"
                  "expect pref int Sound == 1\n"),
              0);
    app_->settings().SetInt("Two", 2);
    EXPECT_EQ(Run("expect pref bool Two == false\n"), 0);  // only 1 reads as true
    EXPECT_EQ(Run("expect pref int Car == 0\n"), 0);       // another kind reads as the default
}

// The final number is the time-out. A condition that already holds passes, one that never holds
// gives 1, and a position with nothing after its three coordinates is malformed.
TEST_F(Scripts, UntilWaitsForTheConditionOrFailsAfterItsTimeOut) {
    EXPECT_EQ(Run("until scene ScriptScene 1\n"), 0);
    EXPECT_EQ(Run("until scene Elsewhere 0.5\n"), 1);
    EXPECT_EQ(Run("until position Marker 0 0 0 0.1 2\n"), 0);
    EXPECT_EQ(Run("until position Marker 0 0 0\n"), 2);
}

// A time-out longer than any run (`wait 1e17`) waits rather than failing at once.
TEST_F(Scripts, HugeTimeOutsStillWait) {
    ScriptRunner runner(*app_);
    // Neither value fits a 64-bit count of nanoseconds: 1e17 seconds are 1e26 ns, while the limit
    // is about 9.2e18. A time-out converted that way could overflow and seem to have passed
    // already.
    for (double timeout : {1e17, 1e300}) {
        int frames = 0;
        // The condition holds only at its fourth check, so a runner that gives up at once returns
        // false.
        EXPECT_TRUE(runner.RunUntil([&] { return ++frames > 3; }, timeout)) << timeout;
    }
}

// Scripts and the files they put must be files that read: a folder, a missing file or a file
// that cannot be read is a script error, never a crash or an empty run.
TEST_F(Scripts, UnreadableFilesAreScriptErrors) {
    fs::create_directories(dir_ / "folder");
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a script reads them. They are no real image, as file put needs only a readable file.
    std::ofstream(dir_ / "photo.png", std::ios::binary) << "PNG";
    std::ofstream(dir_ / "check.tvs") << "expect scene ScriptScene\n";
    std::ofstream(dir_ / "empty.tvs");
    ExpectStatuses({
        {"file put a.png photo.png\nexpect file a.png exists\n", 0},
        {"file put a.png folder\n", 2},
        {"file put a.png missing.png\n", 2},
    });
    ScriptRunner runner(*app_);
    EXPECT_EQ(runner.RunFile(dir_ / "check.tvs"), 0);
    // An empty file that exists is a valid script with nothing to do, unlike a missing one.
    EXPECT_EQ(runner.RunFile(dir_ / "empty.tvs"), 0);
    EXPECT_EQ(runner.RunFile(dir_ / "folder"), 2);
    EXPECT_EQ(runner.RunFile(dir_ / "missing.tvs"), 2);
}

TEST_F(Scripts, TokenizerGroupsQuotedWords) {
    using A = ScriptRunner::Args;
    // Quotes keep the space inside one word and are dropped, and an unquoted # ends the line.
    EXPECT_EQ(ScriptRunner::Tokenize("text Money == \"100 000\"  # the balance"),
              (A{"text", "Money", "==", "100 000"}));
    EXPECT_EQ(ScriptRunner::Tokenize("log \"say \\\"hi\\\"\""), (A{"log", "say \"hi\""}));
    // A quoted pair with nothing inside still counts as a word, so an argument can be blank.
    EXPECT_EQ(ScriptRunner::Tokenize("type Field \"\""), (A{"type", "Field", ""}));
}

TEST_F(Scripts, DumpWritesTheState) {
    // The path is quoted because a temporary folder's name may contain spaces, which would split
    // it into several words.
    ASSERT_EQ(Run("pref set int Money 5\ndump \"" + (dir_ / "state.json").string() + "\"\n"), 0);
    std::ifstream in(dir_ / "state.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"scene\": \"ScriptScene\""), std::string::npos);
    EXPECT_NE(text.find("\"Money\""), std::string::npos);
    EXPECT_NE(text.find("\"path\": \"Marker\""), std::string::npos);
}

}  // namespace
}  // namespace tv
