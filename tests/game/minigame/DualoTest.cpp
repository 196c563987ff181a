// The phone's mini-game in its sandbox: the rules of catching and dodging, the end of a run,
// the difficulty, the statistics and the sound switches, on the real 2D contacts.
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/minigame/Car.h"
#include "game/minigame/Constants.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GamePlayState.h"
#include "game/minigame/InGameUI.h"
#include "game/minigame/Managers.h"
#include "game/minigame/MenuState.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SettingsMenu.h"
#include "game/minigame/SoundButton.h"
#include "game/minigame/SpawnManager.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "tests/game/GameTest.h"

namespace tv::test {
namespace {

// Loads the sandbox scene anew for each test and reaches the game through Managers. Tests place
// objects directly on the car or on the bottom line, where they overlap at once, so two frames are
// enough for the contact to be handled.
class Dualo : public GameTest {
protected:
    // The setup is here and not in a constructor because the ASSERT macros need a function
    // returning void. If one fails, the test body is not run.
    void SetUp() override {
        ASSERT_TRUE(app_->engine().LoadSceneNow("DualoSandbox"));
        Frames(2);
        game_ = Managers::Game();
        ASSERT_NE(game_, nullptr);
    }
    void Play() {
        game_->SetState<GamePlayState>();
        // No object of the spawner's own comes in the way of the ones a test drops.
        Managers::Spawner()->StopSpawning();
    }
    // Drops the template of the red half (0: to catch, 1: to dodge) at a point of the world.
    GameObject* Drop(int kind, Vector3 at) {
        return Instantiate(Managers::Spawner()->red[kind], at, kIdentity,
                           GameObject::Find("Obstacles")->transform());
    }
    Vector3 RedCar() const { return GameObject::Find("RedCar")->transform()->position(); }
    Vector3 Bottom() const { return GameObject::Find("End")->transform()->position(); }
    // An empty string stands for no state, so a comparison fails with a readable message instead
    // of following a null pointer.
    std::string State() const { return game_->State() ? game_->State()->ToString() : ""; }

    GameManager* game_ = nullptr;
};

TEST_F(Dualo, ACatchScoresCountsForTheQuestAndSpeedsUp) {
    Play();
    // After three catches the interval is 1 - 0.06 = 0.94 and the speed 8 / 0.94, about 8.51. The
    // expected counts also need the static statistics and the profile to start at zero in each
    // test.
    for (int n = 1; n <= 3; ++n) {
        Drop(0, RedCar());
        Frames(2);
        EXPECT_EQ(Managers::Score()->currentScore, n);
        EXPECT_EQ(GameManager::stats->totalScore, n);
        EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestMiniGameTotalScoreCount), n);
        EXPECT_FLOAT_EQ(Managers::Difficulty()->spawnInterval, 1 - n * 0.02f);
        EXPECT_FLOAT_EQ(Managers::Difficulty()->FallSpeed(), 8 / (1 - n * 0.02f));
    }
    EXPECT_EQ(State(), "GamePlayState");
}

TEST_F(Dualo, TheBottomLineEndsARunOnlyForAnObjectToCatch) {
    Play();
    // An object to dodge that reaches the bottom is removed and the run goes on.
    Drop(1, Bottom());
    Frames(2);
    EXPECT_EQ(State(), "GamePlayState");
    EXPECT_EQ(GameObject::Find("RedDodge(Clone)"), nullptr);

    // Two misses in one step make one game over.
    Drop(0, Bottom());
    // Placed one unit to the side, still on the line, so that both touch it in the same step;
    // numberOfGames must rise by one, not two.
    Drop(0, Bottom() + Vector3{1, 0, 0});
    Frames(2);
    EXPECT_EQ(State(), "GameOverState");
    EXPECT_FALSE(game_->isGameActive);
    EXPECT_EQ(GameManager::stats->numberOfGames, 1);
    EXPECT_EQ(Managers::Spawner()->obstacleCount(), 0);
}

TEST_F(Dualo, HittingAnObjectToDodgeEndsTheRun) {
    Play();
    Drop(1, RedCar());
    Frames(2);
    EXPECT_EQ(State(), "GameOverState");
    EXPECT_EQ(Managers::Score()->currentScore, 0);
    Frames(1);
    EXPECT_EQ(Managers::Spawner()->obstacleCount(), 0);
}

TEST_F(Dualo, NothingFallingDecidesAnythingOutsideARun) {
    Play();
    // Going to the menu directly removes the obstacles but counts no game, unlike hiding the world
    // during a run.
    game_->SetState<MenuState>();
    Frames(1);
    EXPECT_EQ(Managers::Spawner()->obstacleCount(), 0);
    Drop(0, Bottom());
    Drop(0, RedCar());
    Frames(2);
    EXPECT_EQ(State(), "MenuState");
    EXPECT_EQ(GameManager::stats->numberOfGames, 0);
    EXPECT_EQ(GameManager::stats->totalScore, 0);
}

TEST_F(Dualo, TheIntervalStopsAtItsLowerBound) {
    DifficultyManager* d = Managers::Difficulty();
    d->ResetDifficulty();
    // At 0.02 a step the interval would reach 0 after 50 calls and then turn negative, and the
    // speed, 8 divided by it, with it. The bound keeps both positive.
    for (int i = 0; i < 1000; ++i) d->IncreaseDifficulty();
    EXPECT_FLOAT_EQ(d->spawnInterval, DifficultyManager::kMinInterval);
    EXPECT_GT(d->FallSpeed(), 0);
}

TEST_F(Dualo, HidingTheGameEndsARunAsAGameOver) {
    Play();
    // Sixty frames are one second, the play time expected below.
    Frames(60);
    GameObject* world = GameObject::Find("DualoGame");
    world->SetActive(false);
    // Read without a frame in between: deactivating the world must end the run at once, as a
    // hidden world gets no more updates.
    EXPECT_EQ(State(), "GameOverState");
    EXPECT_EQ(GameManager::stats->numberOfGames, 1);
    EXPECT_NEAR(GameManager::stats->timeSpent, 1.0, 0.05);
    world->SetActive(true);
    Frames(2);
    // Hidden on the menu, nothing changes.
    game_->SetState<MenuState>();
    world->SetActive(false);
    world->SetActive(true);
    EXPECT_EQ(GameManager::stats->numberOfGames, 1);
}

TEST_F(Dualo, HiddenDuringAScreenChangeItReopensOnTheNewScreen) {
    Play();
    Frames(30);
    game_->SetState<MenuState>();  // the main menu is due in 0.3 s
    GameObject* world = GameObject::Find("DualoGame");
    // No frame runs between the state change and this, so the 0.3 s cannot have passed. The
    // pending change has to be completed by hiding and reopening, or the old screen would come
    // back.
    world->SetActive(false);
    world->SetActive(true);
    EXPECT_TRUE(GameObject::FindAny("MainMenu")->activeSelf());
    // FindAny also returns inactive objects, which this lookup needs.
    EXPECT_FALSE(GameObject::FindAny("InGameUI")->activeSelf());
}

TEST_F(Dualo, TheScoreComesBackOnARestart) {
    Play();
    Frames(80);
    Drop(0, Bottom());
    // Half a second for the score to move out of view; the 70 frames after the click give it a
    // little over a second to return. Both checks want the exact end position, so a slower
    // movement needs more frames here.
    Frames(30);
    auto* score = GameObject::FindAny("ScoreText")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(score->anchoredPosition.y, InGameUI::kHiddenY);
    GameObject::FindAny("RestartButton")->GetComponent<Button>()->Click();
    Frames(70);
    EXPECT_FLOAT_EQ(score->anchoredPosition.y, InGameUI::kShownY);
}

TEST_F(Dualo, TheStatisticsOutliveTheScene) {
    Play();
    Drop(0, RedCar());
    Frames(2);
    ASSERT_TRUE(app_->engine().LoadSceneNow("DualoSandbox"));
    Frames(2);
    // Leaving the scene ended the run.
    EXPECT_EQ(GameManager::stats->numberOfGames, 1);
    EXPECT_EQ(GameManager::stats->totalScore, 1);
    EXPECT_EQ(GameManager::stats->highScore, 1);
    // The game is looked up again because game_ still points into the scene that was replaced; the
    // State() helper must not be used from here on for the same reason.
    ASSERT_NE(Managers::Game(), nullptr);
    EXPECT_EQ(Managers::Game()->State()->ToString(), "MenuState");
}

TEST_F(Dualo, ALaneChangeOnlyStartsFromALane) {
    Car* car = GameObject::Find("RedCar")->GetComponent<Car>();
    EXPECT_FLOAT_EQ(car->leftLane, Constants::LL + Constants::kWorldShift);
    // Half a unit beside the left lane, as if halfway through a change. The request must be
    // dropped: after 30 frames the car still has the same x.
    GameObject::Find("RedCar")->transform()->SetPosition({car->leftLane + 0.5f, -6, 0});
    car->ChangeLane();
    Frames(30);
    EXPECT_FLOAT_EQ(RedCar().x, car->leftLane + 0.5f);
}

// Both switches act only on a master volume of exactly 0 or 1.
TEST_F(Dualo, SoundSwitchesLeaveAnyOtherVolumeAlone) {
    auto* settings = GameObject::FindAny("SettingsPopUp")->GetComponent<SettingsMenu>();
    auto* button = GameObject::FindAny("MenuSoundButton")->GetComponent<SoundButton>();
    // The values close to 0 and 1 would catch a comparison that rounds or allows a tolerance.
    for (float volume : {0.5f, 0.01f, 0.99f}) {
        AudioListener::SetVolume(volume);
        settings->TurnUpDownSound();
        button->TurnUpDownSound();
        EXPECT_FLOAT_EQ(AudioListener::volume(), volume);
    }
    AudioListener::SetVolume(1);
    // The two switches share the one master volume: what the button turns off, the settings menu
    // turns on again.
    button->TurnUpDownSound();
    EXPECT_EQ(AudioListener::volume(), 0);
    settings->TurnUpDownSound();
    EXPECT_EQ(AudioListener::volume(), 1);
}

}  // namespace
}  // namespace tv::test
