// The player is told when the profile was restored from a damaged save, when it could not be, and
// when nothing will be saved; the notification line says it in every scene until seen through.
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/menu/Language.h"
#include "game/menu/TextNote.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ProfileNotice.h"
#include "tests/engine/app/HeadlessOptions.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace tv::test {
namespace {
namespace fs = std::filesystem;

// A profile worth restoring, with one of its pages (not the one holding the money) garbled.
void DamagedProfile(const fs::path& store) {
    {
        SettingsStore s(store);
        SettingsStore::Transaction together(s);
        s.SetInt(ProfileKeys::Money, 123456);
        for (int i = 0; i < 300; ++i) s.SetString("filler" + std::to_string(i), std::string(200, 'x'));
    }
    std::fstream f(store, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-4096, std::ios::end);
    f << std::string(4096, '?');
}

void EmptyProfile(const fs::path& store) {
    fs::create_directories(store.parent_path());
    std::ofstream{store};
}

// A file where the profile's folder should be: the store cannot be opened.
void NoFolder(const fs::path& store) { std::ofstream{store.parent_path()} << "in the way"; }

void Untouched(const fs::path&) {}

class ProfileNoticeTest : public ::testing::Test {
protected:
    void Start(const fs::path& dir, const std::function<void(const fs::path&)>& prepare,
               const char* language = "en") {
        Log::SetEcho(false);
        prepare(dir / "profile" / "profile.sqlite");
        AppOptions o = HeadlessOptions(dir);
        o.language = language;
        app_ = std::make_unique<App>(o);
        Engine::RegisterScene("Notes", [](Scene&) {
            auto* line = GameObject::Create("TextNote");
            line->AddComponent<Text>();
            line->AddComponent<TextNote>();
        });
        LoadScene();
    }
    void LoadScene() {
        ASSERT_TRUE(app_->engine().LoadSceneNow("Notes"));
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Step();
    }
    static std::string Shown() { return TextNote::Visible() ? TextNote::textNote->get()->text : "<none>"; }

    TempFolder folder_;  // declared first: removed after the app has closed
    std::unique_ptr<App> app_;
};

TEST_F(ProfileNoticeTest, EachStateOfTheStoreIsToldOnceSeenThrough) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        const char* told;
        int money;  // read back after a write of 7 on top of what was restored
    };
    const Case cases[] = {
        {"damaged, partly readable", DamagedProfile, ProfileNotice::kRestored, 123463},
        {"empty", EmptyProfile, ProfileNotice::kLost, 7},
        {"no folder for it", NoFolder, ProfileNotice::kNotSaved, 7},
        {"sound", Untouched, "<none>", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        Start(dir.path(), c.prepare);
        EXPECT_EQ(Shown(), c.told);
        Profile::AddInt(ProfileKeys::Money, 7);
        EXPECT_EQ(Profile::GetInt(ProfileKeys::Money), c.money) << "the game goes on";
        LoadScene();
        EXPECT_EQ(Shown(), c.told) << "not seen through yet: told again";
        Frames(static_cast<int>((ProfileNotice::kSeconds + 1.5f) * 60));
        EXPECT_EQ(Shown(), "<none>");
        LoadScene();
        EXPECT_EQ(Shown(), "<none>") << "told once";
        app_.reset();
    }
}

TEST_F(ProfileNoticeTest, AHintRaisedAtOnceDoesNotCountAsTheNoticeSeen) {
    Start(folder_.path(), EmptyProfile);
    TextNote::TextNotification("Collect 5 stars to level up.", 1.5f);
    Frames(200);
    EXPECT_EQ(Shown(), "<none>");
    LoadScene();
    EXPECT_EQ(Shown(), ProfileNotice::kLost);
}

TEST_F(ProfileNoticeTest, TheNoticeIsTranslated) {
    Start(folder_.path(), DamagedProfile, "tr");
    const auto en = Language::English(), tr = Language::Turkish();
    const auto at = std::find(en->TextNotes.begin(), en->TextNotes.end(), ProfileNotice::kRestored);
    ASSERT_NE(at, en->TextNotes.end());
    EXPECT_EQ(Shown(), tr->TextNotes[static_cast<size_t>(at - en->TextNotes.begin())]);
    EXPECT_NE(Shown(), ProfileNotice::kRestored);
}

}  // namespace
}  // namespace tv::test
