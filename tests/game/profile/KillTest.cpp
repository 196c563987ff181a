// Changes that belong together survive a kill whole or not at all. Each change runs in a child
// process that is killed at its first write to the profile, then at its second, and so on until
// the change finishes unharmed; after every kill the profile is opened again and must hold the
// change's keys all as before or all as after.
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/character/HumanController.h"
#include "game/menu/Menu.h"
#include "game/profile/BuyCar.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/GarageSelect.h"
#include "tests/engine/app/HeadlessOptions.h"
#include "tests/engine/platform/FaultVfs.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tv::test {
namespace {

using Values = std::vector<std::pair<std::string, int>>;

struct Change {
    const char* name;
    Values start;          // the profile before, other keys included
    Values before, after;  // the change's keys
    std::function<void()> run;
};

void BuyScirocco() {
    GameObject* cloth = GameObject::Create("SciroccoCloth");
    GameObject::Create("Scirocco_withDoor", cloth->transform());
    HumanController::LookingCloth = cloth;
    GameObject::Create("Canvas")->AddComponent<BuyCar>()->Buy();
}

void BuySecondGarage() {
    auto* button = GameObject::Create("Garage2")->AddComponent<Button>();
    GameObject::Create("Canvas")->AddComponent<GarageSelect>()->SelectGarage(*button);
}

void ConfirmForGold() { GameObject::Create("Canvas")->AddComponent<CharacterMenu>()->AreuSureYesNo(true); }

void LevelTen() { GameObject::Create("Canvas")->AddComponent<Menu>()->LevelSystem(); }

const Change kChanges[] = {
    {"a car bought",
     {{"Money", 100000}, {"StartMoney", 1}, {"QuestBuyCarCount", 4}},
     {{"Money", 100000}, {"Scirocco_withDoor", 0}, {"QuestBuyCarCount", 4}},
     {{"Money", 40000}, {"Scirocco_withDoor", 1}, {"QuestBuyCarCount", 5}},
     BuyScirocco},
    {"the second garage bought",
     {{"Money", 450000}, {"PMoney", 5000}},
     {{"Money", 450000}, {"PMoney", 5000}, {"Garage2", 0}},
     {{"Money", 0}, {"PMoney", 0}, {"Garage2", 1}},
     BuySecondGarage},
    {"a paid confirmation",
     {{"PMoney", 400}, {"CharacterSelected", 1}, {"QuestDressUpCount", 2}},
     {{"PMoney", 400}, {"QuestDressUpCount", 2}},
     {{"PMoney", 50}, {"QuestDressUpCount", 3}},
     ConfirmForGold},
    {"a level reward",
     {{"TotalStarCount", 45}, {"LevelReward_1", 1}, {"LevelReward_2", 1}, {"Money", 10}},
     {{"Money", 10}, {"LevelReward_3", 0}},
     {{"Money", 250010}, {"LevelReward_3", 1}},
     LevelTen},
};

Values Read(const std::filesystem::path& store, const Values& like) {
    SettingsStore s(store);
    Values out;
    for (auto& [key, value] : like) out.emplace_back(key, s.GetInt(key));
    return out;
}

// Runs the change in a child that is killed before its killAt-th write; true when it was.
bool RunKilledAt(const Change& c, const std::filesystem::path& dir, int killAt) {
    const pid_t pid = fork();
    if (pid == 0) {
        Log::SetEcho(false);
        FaultVfs::Install(killAt);
        App app(HeadlessOptions(dir));
        for (const char* scene : {"Garage", "Garage2", "GarageMenu"})
            if (!Engine::IsSceneRegistered(scene)) Engine::RegisterScene(scene, [](Scene&) {});
        app.engine().LoadSceneNow("Garage");
        c.run();
        _exit(0);  // as a kill after the last write: nothing closes the store
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return false;
}

TEST(KillTest, AChangeThatBelongsTogetherSurvivesAKillAtAnyWriteWholeOrNotAtAll) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        int kills = 0, whole = 0;
        for (int killAt = 1;; ++killAt) {
            TempFolder folder;
            const auto store = folder / "profile" / "profile.sqlite";
            {
                SettingsStore s(store);
                for (auto& [key, value] : c.start) s.SetInt(key, value);
            }
            const bool killed = RunKilledAt(c, folder.path(), killAt);
            const Values found = Read(store, c.before);
            if (!killed) {
                EXPECT_EQ(found, c.after) << "the change finished";
                break;
            }
            ++kills;
            EXPECT_TRUE(found == c.before || found == c.after) << "killed at write " << killAt;
            whole += found == c.after;
            ASSERT_LT(killAt, 200) << "the change never finishes";
        }
        EXPECT_GE(kills, 2) << "the change writes";
        RecordProperty(std::string(c.name) + ": kill points", kills);
        RecordProperty(std::string(c.name) + ": kills after the commit", whole);
        std::printf("%s: %d kill points, all of it kept after %d, none of it after the rest\n", c.name, kills,
                    whole);
    }
}

}  // namespace
}  // namespace tv::test
