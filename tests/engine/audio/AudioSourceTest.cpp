/*
 * Drives sources through play, pause, seek, loop and stop, and checks where their time stands
 * after a known stretch of game time. The usual path is a clip from LevelClip, a source from
 * NewSource, a call such as Play, then Seconds or Frames to run the engine, since the position
 * moves on only as frames run. Voice counts from the audio system show when one-shots and
 * destroyed sources have let go of their voices. Time scale and master pause are set through
 * statics rather than on the source.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"

namespace tv::test {
namespace {

// In seconds: 48 samples of a 48000 Hz clip.
constexpr float kTol = 1e-3f;

using Playback = AudioTest;

// The position expected is seconds * timeScale * pitch, with the pitch first held to its range.
struct RateCase {
    float pitch, timeScale, seconds, expected;
};

class PlaybackRate : public AudioTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(PlaybackRate, TimeFollowsGameTimeTimesPitch) {
    const RateCase c = GetParam();
    auto* s = NewSource(LevelClip(10.f));
    s->SetPitch(c.pitch);
    Time::timeScale = c.timeScale;
    s->Play();
    // The frames add up to c.seconds before scaling. With a scale of 0.3, 2 s of frames move the
    // source by 0.6 s.
    Seconds(c.seconds);
    EXPECT_NEAR(s->time(), c.expected, kTol);
    EXPECT_TRUE(s->isPlaying());
}

// Pitch 0 holds the position at 0 while the source still counts as playing. Pitch 9 is held at 3,
// so one second moves it 3 s, well inside the 10 s clip.
INSTANTIATE_TEST_SUITE_P(Cases, PlaybackRate,
                         ::testing::Values(RateCase{1.f, 1.f, 1.f, 1.f}, RateCase{2.f, 1.f, 1.f, 2.f},
                                           RateCase{0.5f, 1.f, 2.f, 1.f}, RateCase{1.f, 0.3f, 2.f, 0.6f},
                                           RateCase{0.f, 1.f, 1.f, 0.f}, RateCase{9.f, 1.f, 1.f, 3.f}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Playback, TimeCountsInSecondsWhateverTheClipFrequency) {
    auto* s = NewSource(LevelClip(4.f, 22050));
    s->Play();
    Seconds(1.5f);
    EXPECT_NEAR(s->time(), 1.5f, kTol);
    // OpenAL steps through a resampled clip in fixed-point fractions: a few samples' drift.
    EXPECT_NEAR(s->timeSamples(), 1.5 * 22050, 22);
}

TEST_F(Playback, NonLoopingSourceStopsAndRewindsAtTheEnd) {
    auto* s = NewSource(LevelClip(2.f));
    s->Play();
    Seconds(1.9f);
    EXPECT_TRUE(s->isPlaying());
    // 2.1 s in all, just past the 2 s clip.
    Seconds(0.2f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
    // A further second shows that the finished source stays at the start and does not begin again.
    Seconds(1.f);
    EXPECT_EQ(s->time(), 0.f);
}

TEST_F(Playback, LoopingSourceWraps) {
    auto* s = NewSource(LevelClip(2.f));
    s->loop = true;
    s->Play();
    // Two whole passes of 2 s and half a second of the third.
    Seconds(4.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, kTol);
}

TEST_F(Playback, SeekingMovesThePositionAndIsKeptWithinTheClip) {
    auto* s = NewSource(LevelClip(3.f));
    s->Play();
    Seconds(0.5f);
    s->SetTime(2.f);
    EXPECT_NEAR(s->time(), 2.f, kTol);
    Seconds(0.5f);
    EXPECT_NEAR(s->time(), 2.5f, kTol);
    s->SetTime(-4.f);
    EXPECT_EQ(s->time(), 0.f);
    // NaN fails every ordinary comparison, so a plain range check could let it through; it has to
    // end up as 0.
    s->SetTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->time(), 0.f);
    s->SetTime(99.f);  // at the very end: the next frame finishes the clip
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Playback, SeekWhileStoppedIsWhereTheNextPlayStarts) {
    auto* s = NewSource(LevelClip(3.f));
    // In samples of the clip: 48000 at 48000 Hz is 1 s, and half a second of play makes 1.5 s.
    s->SetTimeSamples(48000);
    s->Play();
    Seconds(0.5f);
    EXPECT_NEAR(s->time(), 1.5f, kTol);
}

TEST_F(Playback, PauseKeepsTheTimeAndUnPauseGoesOn) {
    auto* s = NewSource(LevelClip(5.f));
    s->Play();
    Seconds(1.f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // These 2 s must not count: the position is still 1 s here and reaches 2 s only after UnPause
    // and another second.
    Seconds(2.f);
    EXPECT_NEAR(s->time(), 1.f, kTol);
    s->UnPause();
    Seconds(1.f);
    EXPECT_NEAR(s->time(), 2.f, kTol);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Playback, PlayRestartsAPlayingSourceAndResumesAPausedOne) {
    auto* s = NewSource(LevelClip(5.f));
    s->Play();
    Seconds(1.f);
    s->Pause();
    // On a paused source Play goes on from 1 s, hence 2 s below. The next Play finds the source
    // playing and takes it back to 0.
    s->Play();
    Seconds(1.f);
    EXPECT_NEAR(s->time(), 2.f, kTol);
    s->Play();
    EXPECT_EQ(s->time(), 0.f);
    Seconds(0.5f);
    EXPECT_NEAR(s->time(), 0.5f, kTol);
}

TEST_F(Playback, StopRewindsAndSilencesOneShots) {
    auto* s = NewSource(LevelClip(5.f));
    s->Play();
    s->PlayOneShot(LevelClip(3.f));
    Seconds(1.f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
    // Once a frame has run, the one-shot's voice is gone from the count, while the stopped source
    // keeps its own.
    Frames(1);
    EXPECT_EQ(audio->voiceCount(), 1u);  // the source's own voice only
}

TEST_F(Playback, ADifferentClipStopsTheSourceButTheSameClipDoesNot) {
    auto song = LevelClip(5.f);
    auto* s = NewSource(song);
    s->Play();
    Seconds(1.f);
    s->SetClip(song);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 1.f, kTol);
    // This clip has the same length and level as the old one, so it is the clip object that
    // decides, not its content.
    s->SetClip(LevelClip(5.f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
}

// At pitch 2 the 1 s shot lasts 0.5 s and the 0.2 s shot 0.1 s. The checks fall at 0.2 s, 0.45 s
// and 0.55 s, so one shot ends before the first and the other between the last two. The source's
// own voice is counted throughout, even without a clip.
TEST_F(Playback, OneShotAtAPitchEndsAfterItsLengthOverThePitch) {
    auto* s = NewSource(nullptr);
    s->SetPitch(2.f);
    s->PlayOneShot(LevelClip(1.f));
    s->PlayOneShot(LevelClip(0.2f));
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.2f);
    EXPECT_EQ(audio->voiceCount(), 2u);  // the short shot is over
    Seconds(0.25f);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->voiceCount(), 1u);
}

TEST_F(Playback, PausedOneShotsWait) {
    auto* s = NewSource(nullptr);
    s->PlayOneShot(LevelClip(1.f));
    Seconds(0.5f);
    s->Pause();
    Seconds(2.f);
    s->UnPause();
    // Had the 2 s pause counted, the 1 s shot would be long over. It has 0.5 s left, which the 0.6
    // s below uses up.
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.6f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Playback, MasterPauseHoldsEverySource) {
    auto* s = NewSource(LevelClip(5.f));
    s->Play();
    Seconds(1.f);
    AudioListener::SetPause(true);
    Seconds(1.f);
    EXPECT_NEAR(s->time(), 1.f, kTol);
    // The pause belongs to the listener's shared state, so it has to be lifted before the source
    // can move on to 2 s.
    AudioListener::SetPause(false);
    Seconds(1.f);
    EXPECT_NEAR(s->time(), 2.f, kTol);
}

// One input goes to both setters: volume is held to 0..1 and pitch to 0..3, so 2 becomes volume 1
// but stays pitch 2. NaN becomes 0 for both.
TEST_F(Playback, VolumeAndPitchAreKeptInRange) {
    auto* s = NewSource(nullptr);
    const struct {
        float in, volume, pitch;
    } cases[] = {{-1.f, 0.f, 0.f},
                 {0.4f, 0.4f, 0.4f},
                 {2.f, 1.f, 2.f},
                 {7.f, 1.f, 3.f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f}};
    for (const auto& c : cases) {
        s->SetVolume(c.in);
        s->SetPitch(c.in);
        EXPECT_EQ(s->volume(), c.volume) << c.in;
        EXPECT_EQ(s->pitch(), c.pitch) << c.in;
    }
}

TEST_F(Playback, ASourceWithoutClipOrDisabledStaysSilent) {
    auto* empty = NewSource(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());

    auto* off = NewSource(LevelClip(1.f));
    // While disabled, the source ignores Play and PlayOneShot alike, although it has a clip.
    off->SetEnabled(false);
    off->Play();
    off->PlayOneShot(LevelClip(1.f));
    EXPECT_FALSE(off->isPlaying());
}

TEST_F(Playback, DisablingStopsAndEnablingPlaysOnAwake) {
    auto* s = NewSource(LevelClip(5.f));
    s->Play();
    Seconds(1.f);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // Enabling starts the source because playOnAwake is still at its default. It starts from 0,
    // not from the 1 s reached before.
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
    s->playOnAwake = false;
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Playback, ASceneSourceWithPlayOnAwakeStartsWhenBuilt) {
    AudioSource* s = nullptr;
    // The clip is set after AddComponent, so the source can start only once the build is done and
    // not when the component is added.
    engine.BuildDeferred([&] {
        s = GameObject::Create("Music")->AddComponent<AudioSource>();
        s->SetClip(LevelClip(5.f));
    });
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Playback, DestroyedSourcesGiveTheirVoicesBack) {
    auto* s = NewSource(LevelClip(5.f));
    s->Play();
    s->PlayOneShot(LevelClip(5.f));
    Frames(1);
    EXPECT_EQ(audio->voiceCount(), 2u);
    // From here on only the voice count is read: s belongs to the destroyed object.
    Destroy(s->gameObject());
    Frames(1);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

// Songs are long enough to be streamed; they keep time, seek, loop and end as any clip.
TEST_F(Playback, ALongClipStreamsWithTheSameTimeline) {
    auto* s = NewSource(LevelClip(30.f, 24000));
    s->Play();
    Seconds(1.f);
    EXPECT_NEAR(s->time(), 1.f, kTol);
    s->SetTime(28.5f);
    Seconds(1.f);
    EXPECT_NEAR(s->time(), 29.5f, kTol);
    // Looping is switched on in mid-play and must still take effect at the end: 29.5 s plus 1 s
    // wraps at 30 s to 0.5 s.
    s->loop = true;
    Seconds(1.f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, kTol);
    s->loop = false;
    s->SetTime(29.f);
    Seconds(1.5f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
    s->Play();
    // Paused before any frame has run, the stream must hold at 0 and then count just the 2 s after
    // UnPause.
    s->Pause();
    Seconds(1.f);
    EXPECT_EQ(s->time(), 0.f);
    s->UnPause();
    Seconds(2.f);
    EXPECT_NEAR(s->time(), 2.f, kTol);
}

}  // namespace
}  // namespace tv::test
