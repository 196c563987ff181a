/*
 * Exercises a folder of plainly named files on a real temporary directory: direct writes,
 * background writes, refused names and the default location. Tests act through DataFolder and then
 * often check the disk itself with RawListing, which also shows leftovers that List would hide.
 * Background writes are queued, made on another thread, and reported to their done callbacks when
 * the main thread calls FinishWrites. BackgroundWrites adds a gate that holds the writer, so a
 * test can look at the state before any file has landed.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <new>
#include <thread>

namespace tv {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Everything in the folder as the file system has it, temp files included.
std::vector<std::string> RawListing(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no set order, so sorting makes the lists comparable. Capitals sort
    // before small letters: Photo1.png comes before a.txt.
    std::sort(names.begin(), names.end());
    return names;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    test::TempFolder temp;
    // Only named here, not created: opening a DataFolder has to create it. It is built from temp,
    // so it must stay declared after it.
    fs::path dir = temp / "data";
};

TEST_F(DataFolderTest, WritesReadsListsAndDeletesFiles) {
    DataFolder folder(dir);
    EXPECT_TRUE(fs::is_directory(dir));
    // The zero bytes, one of them last, would cut the data short if it were handled as C text.
    Bytes png = {0x89, 'P', 'N', 'G', 0, 0xff, 0};
    ASSERT_TRUE(folder.Write("Photo1.png", png));
    ASSERT_TRUE(folder.Write("a.txt", ToBytes("hello")));
    ASSERT_TRUE(folder.Write("empty", {}));
    EXPECT_EQ(folder.Read("Photo1.png"), png);
    // An empty file reads as empty bytes, while a missing one reads as nullopt, as checked after
    // the delete below.
    EXPECT_EQ(folder.Read("empty"), Bytes{});
    EXPECT_TRUE(folder.Exists("a.txt"));
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"Photo1.png", "a.txt", "empty"}));
    EXPECT_EQ(folder.PathOf("a.txt"), dir / "a.txt");

    EXPECT_TRUE(folder.Delete("a.txt"));
    EXPECT_FALSE(folder.Delete("a.txt"));
    EXPECT_FALSE(folder.Exists("a.txt"));
    EXPECT_EQ(folder.Read("a.txt"), std::nullopt);
    EXPECT_EQ(RawListing(dir), (std::vector<std::string>{"Photo1.png", "empty"}));
}

TEST_F(DataFolderTest, OverwritingReplacesTheWholeFileAndLeavesNoTempFile) {
    DataFolder folder(dir);
    // The long write comes first: if the second only wrote over its start, 9995 old bytes would
    // remain after "short".
    ASSERT_TRUE(folder.Write("Texture.png", Bytes(10000, 7)));
    ASSERT_TRUE(folder.Write("Texture.png", ToBytes("short")));
    EXPECT_EQ(folder.Read("Texture.png"), ToBytes("short"));
    EXPECT_EQ(RawListing(dir), std::vector<std::string>{"Texture.png"});
}

TEST_F(DataFolderTest, OpeningClearsTempFilesOfInterruptedWrites) {
    // The leftovers have to exist before the DataFolder is constructed, since it is the opening
    // that clears them.
    fs::create_directories(dir / "sub");
    std::ofstream(dir / ".tv-partial-abc123") << "half a file";
    std::ofstream(dir / "kept.png") << "x";
    DataFolder folder(dir);
    EXPECT_EQ(RawListing(dir), (std::vector<std::string>{"kept.png", "sub"}));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"kept.png"}) << "folders are not files";
}

TEST_F(DataFolderTest, RefusesNamesThatAreNotPlainFileNames) {
    DataFolder folder(dir);
    // Real files stand where "a/b" and "../outside" point, so a refusal can't be mistaken for a
    // file that isn't there.
    fs::create_directories(dir / "a");
    std::ofstream(dir / "a" / "b") << "inside a folder";
    std::ofstream(temp / "outside") << "next to the folder";
    // The name with a zero byte is given its length, 3, or it would end at "a". The last name
    // carries the temp file prefix: a file kept under it would be cleared at the next opening.
    const std::string refused[] = {
        "",
        ".",
        "..",
        "/",
        "//x",
        "/..",
        "a/b",
        "../outside",
        "x/",
        "a\\b",
        std::string("a\0b", 3),
        ".tv-partial-abc",
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the messages found below belong to this name and not to an
        // earlier one.
        Log::Clear();
        EXPECT_EQ(DataFolder::PlainName(name), std::nullopt);
        EXPECT_FALSE(folder.Write(name, ToBytes("new")));
        EXPECT_TRUE(Log::Contains("refused to write"));
        EXPECT_EQ(folder.Read(name), std::nullopt);
        EXPECT_FALSE(folder.Exists(name));
        EXPECT_FALSE(folder.Delete(name));
        EXPECT_TRUE(Log::Contains("refused to delete"));
        EXPECT_EQ(folder.PathOf(name), fs::path());
    }
    EXPECT_TRUE(fs::exists(dir / "a" / "b"));
    EXPECT_TRUE(fs::exists(temp / "outside"));
    EXPECT_EQ(RawListing(dir), std::vector<std::string>{"a"});
}

TEST_F(DataFolderTest, OneLeadingSlashMeansInTheFolder) {
    DataFolder folder(dir);
    // One slash is dropped from the name, so both spellings reach the same file. Two slashes are
    // refused, as "//x" shows above.
    ASSERT_TRUE(folder.Write("/Photo3.png", ToBytes("img")));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Photo3.png"});
    EXPECT_EQ(folder.Read("Photo3.png"), ToBytes("img"));
    EXPECT_TRUE(folder.Exists("/Photo3.png"));
    EXPECT_EQ(folder.PathOf("/Photo3.png"), dir / "Photo3.png");
    EXPECT_TRUE(folder.Delete("/Photo3.png"));
    EXPECT_TRUE(folder.List().empty());
}

TEST_F(DataFolderTest, AWriteThatCannotLandFailsAndCleansUp) {
    DataFolder folder(dir);
    // A folder that isn't empty takes the file's place, so the finished file can't be moved there.
    // Neither the failed write nor the delete may harm what is inside.
    fs::create_directories(dir / "Photo1.png" / "x");
    EXPECT_FALSE(folder.Write("Photo1.png", ToBytes("img")));
    EXPECT_TRUE(Log::Contains("could not write"));
    EXPECT_EQ(RawListing(dir), std::vector<std::string>{"Photo1.png"});
    EXPECT_EQ(folder.Read("Photo1.png"), std::nullopt);
    EXPECT_FALSE(folder.Delete("Photo1.png"));
    EXPECT_TRUE(fs::is_directory(dir / "Photo1.png" / "x"));
}

TEST_F(DataFolderTest, CreatesMissingParentFolders) {
    DataFolder folder(dir / "deep" / "er");
    EXPECT_TRUE(folder.Write("f", ToBytes("1")));
    EXPECT_TRUE(fs::exists(dir / "deep" / "er" / "f"));
}

// Background writes: the writer is held at a gate, so what the main thread sees meanwhile is fixed.
class BackgroundWrites : public DataFolderTest {
protected:
    // A write to `name` whose encoder waits until Release.
    void HeldWrite(std::string_view name, Bytes bytes, std::function<void(bool)> done = nullptr) {
        // share() turns the future, which can only be moved, into one that can be copied along
        // with the lambda. A promise hands out its future once, so a test can call HeldWrite only
        // once; a second call would throw.
        folder.WriteInBackground(
            name,
            [gate = gate_.get_future().share(), bytes] {
                gate.wait();
                return bytes;
            },
            std::move(done));
    }
    void Release() { gate_.set_value(); }

    DataFolder folder{dir};

private:
    // Declared after folder and so destroyed before it. If a test stops without Release, the
    // broken promise still wakes the encoder, and folder's destructor can finish its queue instead
    // of hanging.
    std::promise<void> gate_;
};

TEST_F(BackgroundWrites, DoneRunsOnTheMainThreadOnceTheFileIsWholeAndInOrder) {
    std::vector<std::string> done;
    HeldWrite("a.png", ToBytes("first"), [&](bool ok) { done.push_back(ok ? "a" : "a failed"); });
    // This encoder has no gate, yet it must wait its turn behind a.png.
    folder.WriteInBackground(
        "b.png", [] { return ToBytes("second"); },
        [&](bool ok) {
            // Read inside the callback, because the file has to be complete by the time done runs.
            EXPECT_EQ(folder.Read("b.png"), ToBytes("second"));
            done.push_back(ok ? "b" : "b failed");
        });
    EXPECT_TRUE(folder.writesPending());
    folder.FinishWrites();  // nothing has ended yet
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(fs::exists(dir / "a.png"));
    Release();
    // With true the call waits for the queue to drain, so Release must come first or this would
    // block for good.
    folder.FinishWrites(true);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(folder.writesPending());
    EXPECT_EQ(RawListing(dir), (std::vector<std::string>{"a.png", "b.png"}));
}

// Write, Read, Exists and Delete of a name wait for its background write: the folder reads as if
// each write had been done when it was asked for.
TEST_F(BackgroundWrites, CallsOnTheSameNameComeAfterItsBackgroundWrite) {
    HeldWrite("Photo0.png", ToBytes("background"));
    // The Write below blocks until the held write is done, so the gate has to be opened from
    // another thread. The 20 ms give Write time to start waiting.
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Release();
    });
    EXPECT_TRUE(folder.Write("Photo0.png", ToBytes("later")));
    release.join();
    EXPECT_EQ(folder.Read("Photo0.png"), ToBytes("later"));
    folder.WriteInBackground(
        "Photo1.png", [] { return ToBytes("x"); }, nullptr);
    // If Delete didn't wait, the queued write could land afterwards and bring the file back.
    EXPECT_TRUE(folder.Delete("Photo1.png"));
    EXPECT_FALSE(folder.Exists("Photo1.png"));
}

TEST_F(BackgroundWrites, FailuresReachDoneWithALogLineAndWriteNothing) {
    struct Case {
        const char* name;
        Bytes bytes;  // empty: the encoder could not make them
        const char* logged;
        bool throws = false;  // the encoder runs out of memory
    };
    fs::create_directories(dir / "Taken.png");  // the file's place is a folder
    const Case cases[] = {
        {"Empty.png", {}, "nothing to write to Empty.png"},
        {"../Outside.png", ToBytes("x"), "not a plain file name"},
        {"Taken.png", ToBytes("x"), "could not write"},
        {"Thrown.png", ToBytes("x"), "could not make Thrown.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        // Starts without a value, so a done that never ran is told apart from one that was given
        // false.
        std::optional<bool> result;
        folder.WriteInBackground(
            c.name,
            [bytes = c.bytes, throws = c.throws] {
                // Thrown on the writer's side; it must end as a failed write with a log line and
                // leave the queue working.
                if (throws) throw std::bad_alloc();
                return bytes;
            },
            [&](bool ok) { result = ok; });
        folder.FinishWrites(true);
        EXPECT_EQ(result, false);
        EXPECT_TRUE(Log::Contains(c.logged));
    }
    EXPECT_EQ(RawListing(dir), std::vector<std::string>{"Taken.png"});
    EXPECT_FALSE(fs::exists(temp / "Outside.png"));
}

TEST_F(BackgroundWrites, WaitingAlsoWaitsForTheWritesThatDoneAsksFor) {
    folder.WriteInBackground(
        "a", [] { return ToBytes("1"); },
        [&](bool) {
            // Queued while FinishWrites is already running, so the wait has to look at the queue
            // again after each callback.
            folder.WriteInBackground(
                "b", [] { return ToBytes("2"); }, nullptr);
        });
    folder.FinishWrites(true);
    EXPECT_FALSE(folder.writesPending());
    EXPECT_EQ(folder.Read("b"), ToBytes("2"));
}

TEST_F(DataFolderTest, AFolderClosedWithWritesQueuedFinishesTheirFiles) {
    bool doneRan = false;
    {
        // The inner scope destroys the folder with writes still queued. Its destructor must finish
        // the files but drop the callbacks, and doneRan lives outside to show that.
        DataFolder folder(dir);
        for (int i = 0; i < 3; ++i)
            folder.WriteInBackground(
                "Photo" + std::to_string(i) + ".png", [i] { return Bytes(50000, static_cast<uint8_t>(i)); },
                [&](bool) { doneRan = true; });
    }
    EXPECT_FALSE(doneRan);
    EXPECT_EQ(RawListing(dir), (std::vector<std::string>{"Photo0.png", "Photo1.png", "Photo2.png"}));
    // A newly opened folder reads the last file back, so the bytes come from disk.
    EXPECT_EQ(DataFolder(dir).Read("Photo2.png"), Bytes(50000, 2));
}

// Sets an environment variable for the scope (nullptr unsets it) and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Kept as a bare pointer, so the name must outlive this object; the uses below pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderDefaultPath, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // XDG_DATA_HOME counts only when it holds an absolute path; unset, empty or relative, it gives
    // way to .local/share under HOME.
    const Case cases[] = {
        {"/srv/data", "/home/p", "/srv/data/torqueville"},
        {nullptr, "/home/p", "/home/p/.local/share/torqueville"},
        {"", "/home/p", "/home/p/.local/share/torqueville"},
        {"relative/dir", "/home/p", "/home/p/.local/share/torqueville"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected);
    }
}

}  // namespace
}  // namespace tv
