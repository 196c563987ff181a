/*
 * Tests the phone's music player on three songs of three seconds. The player belongs to a scene
 * and is built anew at each load, while the audio source, the stored song and volume and the
 * player's static state outlast it. Loading the scene again therefore shows what a new player
 * takes over and what it leaves playing. Song changes go from the player to the source, the name
 * text and the profile together.
 */
#include "game/phone/PhoneMusic.h"

#include "PhoneAppsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ambience/MainMusic.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

namespace tv::test {
namespace {

constexpr int kRate = 8000;
// Short enough to play through in a test. The last second, in which the player moves on, begins at
// 2 s.
constexpr float kSongSeconds = 3;
// The songs the player asked to have made ahead, in order.
std::vector<int> askedAhead;

// Every scene of these tests has a phone with a music player of three short songs.
PhoneMusic* BuildPlayer() {
    PhoneMusic* music = GameObject::Create("Phone")->AddComponent<PhoneMusic>();
    for (const std::string name : {"One", "Two", "Three"}) {
        // Registers a function that makes the clip when it is loaded. It keeps its own copy of the
        // name, because the loop's variable is gone by then.
        Resources::Register<AudioClip>("Tests/" + name, [name] {
            return AudioClip::Create(name, static_cast<int>(kRate * kSongSeconds), 1, kRate);
        });
        music->musics.push_back("Tests/" + name);
    }
    music->timeMusicSlider = UiObject("TimeMusicSlider")->AddComponent<Slider>();
    music->volumeSlider = UiObject("VolumeSlider")->AddComponent<Slider>();
    // The volume a first start finds on the slider and stores, as the profile has none yet.
    music->volumeSlider->SetValueWithoutNotify(0.2f);
    music->songNameText = UiObject("SongNameText")->AddComponent<Text>();
    // Notes the index instead of preparing a clip, so tests can check which songs were asked for
    // and in what order.
    music->makeAhead = [](int index) { askedAhead.push_back(index); };
    return music;
}

class Music : public GameTest {
protected:
    Music() {
        // Registered scenes outlast a single test, so a later test finds the scene already there.
        if (!Engine::IsSceneRegistered("MusicPhone"))
            Engine::RegisterScene("MusicPhone", [](Scene&) { BuildPlayer(); });
        // Has to come before Load, whose first start already asks for a song; clearing afterwards
        // would lose that entry.
        askedAhead.clear();
        Load();
    }
    void Load() {
        app_->engine().LoadSceneNow("MusicPhone");
        Frames(2);
        // The load built a new player, so the old pointer must not be used again.
        music = GameObject::FindObjectOfType<PhoneMusic>();
        source = MainMusic::Source();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    PhoneMusic* music = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(Music, TheFirstStartStoresTheVolumeAndPlaysTheFirstSongOnce) {
    EXPECT_TRUE(Profile::GetBool(ProfileKeys::musicVolumeBool));
    EXPECT_FLOAT_EQ(Profile::GetFloat(ProfileKeys::musicVolume), 0.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), "One");
    EXPECT_EQ(music->songNameText->text, "One");
    Seconds(1);
    // Needed as a mark: a song restarted by the next scene would show a time below it.
    const float before = source->time();
    EXPECT_GT(before, 0.5f);

    // Another scene with a phone: the song goes on where it was.
    Load();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), "One");
    EXPECT_GE(source->time(), before);
}

TEST_F(Music, NextAndPreviousWrapAndAreStored) {
    // False steps back, and from the first song that wraps to the last, index 2.
    music->ChangeMusic(false);
    EXPECT_EQ(music->orderMusic, 2);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::orderMusic), 2);
    EXPECT_EQ(source->clip()->name(), "Three");
    EXPECT_EQ(music->songNameText->text, "Three");
    EXPECT_TRUE(source->isPlaying());
    music->ChangeMusic(true);
    EXPECT_EQ(music->orderMusic, 0);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::orderMusic), 0);
    EXPECT_EQ(source->clip()->name(), "One");

    // Play/stop: a stopped song starts again from its beginning.
    music->PlayMusic();
    EXPECT_FALSE(source->isPlaying());
    music->PlayMusic();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(Music, TheSongAfterEachSongThatBeginsIsAskedForAhead) {
    EXPECT_EQ(askedAhead, (std::vector<int>{1}));  // the first start's
    music->ChangeMusic(false);
    music->PlayMusic();  // stopped: nothing is wanted
    // Song 2 began, and the one after it wraps to 0. The press that stopped it added nothing.
    EXPECT_EQ(askedAhead, (std::vector<int>{1, 0}));
    Load();  // the song plays on: the next start asks for nothing
    EXPECT_EQ(askedAhead, (std::vector<int>{1, 0}));
    // The first start of the run has been made, so there is no song left to start and the answer
    // is -1.
    EXPECT_EQ(PhoneMusic::SongToStart(3), -1);
}

TEST_F(Music, TheSongMovesOnInItsLastSecondAndASeekMovesTheSource) {
    music->timeMusicSlider->SetValue(1.2f);  // a drag, as the slider's handler sees it
    // Moving the slider does not move the song by itself; this call carries the value to the
    // source.
    music->ChangeTimeMusic();
    EXPECT_NEAR(source->time(), 1.2f, 0.01f);
    Seconds(0.9f);
    // 1.2 + 0.9 is 2.1 s, inside the last second, yet the first song is still on: the player looks
    // at ticks, not at each frame.
    EXPECT_EQ(music->orderMusic, 0);
    Seconds(0.9f);  // 3.0 s: the tick at or after 2.0 s has moved on
    EXPECT_EQ(music->orderMusic, 1);
    EXPECT_EQ(source->clip()->name(), "Two");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Profile::GetInt(ProfileKeys::orderMusic), 1);
}

TEST_F(Music, ASongThatEndedBetweenTicksMovesOnToo) {
    source->SetTime(kSongSeconds);  // as when a long frame let the end pass unseen
    Frames(2);
    ASSERT_FALSE(source->isPlaying());
    // Long enough for a tick to come and find the source stopped at its end.
    Seconds(0.8f);
    EXPECT_EQ(music->orderMusic, 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(Music, TheStoredSongAndVolumeAreTakenAtTheNextStart) {
    music->volumeSlider->SetValue(0.65f);
    music->ChangeVolume();
    EXPECT_FLOAT_EQ(source->volume(), 0.65f);
    EXPECT_FLOAT_EQ(Profile::GetFloat(ProfileKeys::musicVolume), 0.65f);
    music->ChangeMusic(true);
    // Changed without the player's knowledge, so 0.65 after the load can only come from the
    // profile.
    source->SetVolume(1);
    Load();
    EXPECT_EQ(music->orderMusic, 1);
    EXPECT_FLOAT_EQ(source->volume(), 0.65f);
    EXPECT_FLOAT_EQ(music->volumeSlider->value(), 0.65f);
    EXPECT_EQ(music->songNameText->text, "Two");
}

TEST_F(Music, AStoredSongTheListNoLongerHasStartsAtTheFirst) {
    // Past the end of a list of three; used as an index it would read outside the list.
    Profile::SetInt(ProfileKeys::orderMusic, 9);
    Load();
    EXPECT_EQ(music->orderMusic, 0);
}

TEST_F(Music, TheSongToStartIsTheStoredOneUntilTheFirstStartOfTheRun) {
    // The fixture's load has already made the first start, so the flag is set back to ask again as
    // if the run were new.
    PhoneMusic::playedJustOne = false;
    // 2 is the last valid index of three songs; 3 is one too far and -1 too low, so both fall back
    // to 0.
    for (const auto& [stored, first] : {std::pair{2, 2}, {3, 0}, {-1, 0}}) {
        Profile::SetInt(ProfileKeys::orderMusic, stored);
        EXPECT_EQ(PhoneMusic::SongToStart(3), first) << stored;
    }
    // With no songs even index 0 would be invalid, so the answer is -1 although no start has been
    // made.
    EXPECT_EQ(PhoneMusic::SongToStart(0), -1);
}

}  // namespace
}  // namespace tv::test
