/*
 * Tests the mixer by itself, without engine or sources. Start adds a voice and sets its fields
 * directly; Mix then renders interleaved stereo, or Advance moves the voices without output, and
 * the tests read the levels and the voice's position. The expected figures rest on a mix of 48000
 * frames a second.
 */
#include "AudioFixture.h"

#include "engine/audio/Mixer.h"

namespace tv::test {
namespace {

// A mixer with one playing voice per clip, and a buffer of `frames` stereo frames.
class MixerTest : public ::testing::Test {
protected:
    Voice& Start(std::shared_ptr<AudioClip> clip, float volume = 1.f) {
        Voice& v = mixer.voice(mixer.Add());
        v.clip = std::move(clip);
        v.volume = volume;
        v.playing = true;
        return v;
    }
    std::vector<float> Mix(int frames) {
        // Filled with 7, a level no mix can give, so a place the mixer skips or merely adds to
        // shows up, in silence too.
        std::vector<float> out(static_cast<size_t>(frames) * Mixer::kChannels, 7.f);
        mixer.Mix(out);
        return out;
    }
    Mixer mixer;
};

TEST_F(MixerTest, LevelsMultiplyAndSumThenClamp) {
    const struct {
        std::vector<float> levels;  // one voice each
        float volume, master, expected;
    } cases[] = {
        {{0.5f}, 1.f, 1.f, 0.5f},        {{0.5f}, 0.5f, 1.f, 0.25f},    {{0.5f}, 1.f, 0.5f, 0.25f},
        {{0.2f, 0.3f}, 1.f, 1.f, 0.5f},  {{0.8f, 0.8f}, 1.f, 1.f, 1.f}, {{-0.8f, -0.8f}, 1.f, 1.f, -1.f},
        {{0.8f, 0.8f}, 1.f, 0.5f, 0.8f}, {{0.9f, 0.9f}, 1.f, 0.f, 0.f},
    };
    for (const auto& c : cases) {
        // A new mixer drops the voices of the case before, which would otherwise add to the sum.
        mixer = Mixer{};
        mixer.masterVolume = c.master;
        for (float level : c.levels) Start(LevelClip(1.f, 48000, level), c.volume);
        for (float x : Mix(64))
            ASSERT_FLOAT_EQ(x, c.expected) << c.levels.size() << " voices at " << c.levels[0];
    }
}

// Three ways to be silent: not playing, paused, and playing without a clip.
TEST_F(MixerTest, NothingPlayingIsSilence) {
    Voice& v = Start(LevelClip(1.f));
    v.playing = false;
    Start(LevelClip(1.f)).paused = true;
    Start(nullptr);
    for (float x : Mix(32)) ASSERT_EQ(x, 0.f);
}

TEST_F(MixerTest, StereoClipsKeepTheirSidesAndMonoFeedsBoth) {
    auto stereo = AudioClip::Create("lr", 4, 2, 48000);
    stereo->SetData(std::vector<float>{0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f}, 0);
    Start(stereo);
    Start(LevelClip(1.f, 48000, 0.3f));
    // Left is 0.1 + 0.3 and right is -0.2 + 0.3.
    const auto out = Mix(2);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], 0.1f);
}

TEST_F(MixerTest, ANonLoopingVoiceEndsInsideTheBuffer) {
    Voice& v = Start(LevelClip(100.f / 48000.f));
    const auto out = Mix(256);
    // Output index is frame * 2 for the left side: frame 99 is the clip's last, frame 100 the
    // first after it. The ended voice also goes back to position 0.
    EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
    EXPECT_EQ(out[2 * 100], 0.f);
    EXPECT_FALSE(v.playing);
    EXPECT_EQ(v.position, 0.0);
}

// Positions count clip frames: mixed * pitch * clipFrequency / 48000, wrapped at the clip's length
// when looping. In the last case 100 * 1.5 * 2 = 300, three whole passes of 100 frames, so it
// lands on 0.
TEST_F(MixerTest, PositionsMoveByPitchAndClipFrequencyAndLoopsWrap) {
    const struct {
        int clipFrequency, clipFrames;
        float pitch;
        bool loop;
        int mixed;
        double position;
    } cases[] = {{48000, 1000, 1.f, false, 300, 300},
                 {48000, 1000, 2.f, false, 300, 600},
                 {24000, 1000, 1.f, false, 300, 150},
                 {48000, 100, 1.f, true, 250, 50},
                 {96000, 100, 1.5f, true, 100, 0}};
    for (const auto& c : cases) {
        mixer = Mixer{};
        Voice& v = Start(LevelClip(static_cast<float>(c.clipFrames) / c.clipFrequency, c.clipFrequency));
        v.pitch = c.pitch;
        v.loop = c.loop;
        Mix(c.mixed);
        EXPECT_NEAR(v.position, c.position, 1e-6) << c.clipFrequency << " Hz at pitch " << c.pitch;
        EXPECT_TRUE(v.playing);
    }
}

// A 24000 Hz clip moves half a frame per output frame, so every second output lies midway between
// two samples: 0.2 between 0 and 0.4.
TEST_F(MixerTest, InterpolatesBetweenSamplesWhenResampling) {
    auto ramp = AudioClip::Create("ramp", 3, 1, 24000);
    ramp->SetData(std::vector<float>{0.f, 0.4f, 0.8f}, 0);
    Start(ramp);
    const auto out = Mix(4);
    EXPECT_FLOAT_EQ(out[0], 0.f);
    EXPECT_FLOAT_EQ(out[2], 0.2f);
    EXPECT_FLOAT_EQ(out[4], 0.4f);
    EXPECT_FLOAT_EQ(out[6], 0.6f);
}

TEST_F(MixerTest, PausedMixerIsSilentAndHoldsItsVoices) {
    Voice& v = Start(LevelClip(1.f));
    mixer.paused = true;
    for (float x : Mix(64)) ASSERT_EQ(x, 0.f);
    // Neither way of moving time on may touch a voice while the mixer is paused.
    mixer.Advance(0.5);
    EXPECT_EQ(v.position, 0.0);
}

TEST_F(MixerTest, AdvanceMovesLikeMixing) {
    Voice& a = Start(LevelClip(1.f, 22050));
    a.pitch = 1.5f;
    // Advance takes seconds: 0.25 s at pitch 1.5 is 8268.75 clip frames, fraction kept. The next
    // second would reach 1.875 s of a 1 s clip, so the voice ends.
    mixer.Advance(0.25);
    EXPECT_NEAR(a.position, 0.25 * 1.5 * 22050, 1e-6);
    mixer.Advance(1.0);
    EXPECT_FALSE(a.playing);
}

TEST_F(MixerTest, RemovedVoicesAreReused) {
    const auto a = mixer.Add();
    mixer.Add();
    mixer.Remove(a);
    // Removing the same voice twice must count once: the total goes from 2 to 1. The freed handle
    // is then given out again, with its voice not playing.
    mixer.Remove(a);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_EQ(mixer.Add(), a);
    EXPECT_FALSE(mixer.voice(a).playing);
}

}  // namespace
}  // namespace tv::test
