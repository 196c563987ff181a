#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace tv {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Everything in the folder as the file system has it, temp files included.
std::vector<std::string> RawListing(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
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
    fs::path dir = temp / "data";
};

TEST_F(DataFolderTest, WritesReadsListsAndDeletesFiles) {
    DataFolder folder(dir);
    EXPECT_TRUE(fs::is_directory(dir));
    Bytes png = {0x89, 'P', 'N', 'G', 0, 0xff, 0};
    ASSERT_TRUE(folder.Write("Photo1.png", png));
    ASSERT_TRUE(folder.Write("a.txt", ToBytes("hello")));
    ASSERT_TRUE(folder.Write("empty", {}));
    EXPECT_EQ(folder.Read("Photo1.png"), png);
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
    ASSERT_TRUE(folder.Write("Texture.png", Bytes(10000, 7)));
    ASSERT_TRUE(folder.Write("Texture.png", ToBytes("short")));
    EXPECT_EQ(folder.Read("Texture.png"), ToBytes("short"));
    EXPECT_EQ(RawListing(dir), std::vector<std::string>{"Texture.png"});
}

TEST_F(DataFolderTest, OpeningClearsTempFilesOfInterruptedWrites) {
    fs::create_directories(dir / "sub");
    std::ofstream(dir / ".tv-partial-abc123") << "half a file";
    std::ofstream(dir / "kept.png") << "x";
    DataFolder folder(dir);
    EXPECT_EQ(RawListing(dir), (std::vector<std::string>{"kept.png", "sub"}));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"kept.png"}) << "folders are not files";
}

TEST_F(DataFolderTest, RefusesNamesThatAreNotPlainFileNames) {
    DataFolder folder(dir);
    fs::create_directories(dir / "a");
    std::ofstream(dir / "a" / "b") << "inside a folder";
    std::ofstream(temp / "outside") << "next to the folder";
    const std::string refused[] = {
        "", ".", "..", "/", "//x", "/..", "a/b", "../outside", "x/", "a\\b", std::string("a\0b", 3),
        ".tv-partial-abc",
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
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

// Sets an environment variable for the scope (nullptr unsets it) and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderDefaultPath, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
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
