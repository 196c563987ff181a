/*
 * Tests engine audio at three levels: the raw waveform, the rules for pitch and cylinders, and the
 * sound component in a running engine. The waveform tests generate a second of samples and measure
 * their energy at chosen pitches or their roughness. The component tests put a fake readout on a
 * car with the sound as its child, change the reading between frames and watch the source's pitch,
 * volume and playing state.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "packages/vehicle/EngineSound.h"
#include "packages/vehicle/EngineSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tv::test {
namespace {

// A vehicle whose engine reading the test sets.
struct FakeEngine : Component, EngineReadout {
    // Tests write to this between frames, and ReadEngine() passes on whatever it holds at the
    // time.
    EngineReading reading;
    EngineReading ReadEngine() const override { return reading; }
};

// Energy of `x` at `hz` (Goertzel), per sample.
float PowerAt(const std::vector<float>& x, float hz, int rate) {
    // The recursion resonates at hz and keeps its last two outputs in a and b. It runs in double
    // because rounding errors build up over tens of thousands of samples.
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double a = 0, b = 0;
    for (float v : x) {
        const double c = v + k * a - b;
        b = a;
        a = c;
    }
    // Dividing by the squared length makes clips of different lengths comparable: a steady sine of
    // amplitude A gives about A * A / 4. The input must not be empty, or this divides by zero.
    return static_cast<float>((a * a + b * b - k * a * b) / static_cast<double>(x.size() * x.size()));
}

std::vector<float> Synth(int cylinders, float load, float seconds = 1.f) {
    EngineSynth s(cylinders, 3000);
    s.SetLoad(load);
    std::vector<float> out(static_cast<size_t>(seconds * EngineSynth::kRate));
    s.Generate(out);
    return out;
}

TEST(EngineSynthTest, FiresAtTheCylindersRateAndStaysInRange) {
    for (int cylinders : {2, 4, 8}) {
        const auto x = Synth(cylinders, 1.f);
        // 3000 rpm is 50 turns a second and a cylinder fires once in two turns, so 4 cylinders
        // give 50 * 4 / 2 = 100 Hz. The comparison pitch, 1.37 times that, is no whole multiple of
        // it.
        const float firing = 3000.f / 60.f * static_cast<float>(cylinders) / 2.f;
        // The firing and its harmonic stand well above a pitch between them.
        EXPECT_GT(PowerAt(x, firing, EngineSynth::kRate), 20 * PowerAt(x, 1.37f * firing, EngineSynth::kRate))
            << cylinders;
        for (float v : x) ASSERT_LE(std::fabs(v), 1.f) << cylinders;
    }
    // A V8's uneven firing throbs at the crank's half order; a four barely does.
    auto throb = [](int cylinders) {
        // Dividing the 50 Hz energy by that at the firing rate, 100 Hz for a four and 200 Hz for
        // an eight, cancels out the difference in loudness.
        const auto x = Synth(cylinders, 0.f);
        return PowerAt(x, 50.f, EngineSynth::kRate) /
               PowerAt(x, 25.f * static_cast<float>(cylinders), EngineSynth::kRate);
    };
    EXPECT_GT(throb(8), 4 * throb(4));
}

TEST(EngineSynthTest, LoadMakesItRougher) {
    auto rough = [](float load) {
        const auto x = Synth(4, load);
        double d = 0;
        // Squared steps between neighbouring samples grow with high frequencies. Both clips have
        // the same length, so the sums compare directly.
        for (size_t i = 1; i < x.size(); ++i) d += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        return d;
    };
    EXPECT_GT(rough(1.f), 2 * rough(0.f));
}

TEST(EngineSoundRules, PitchFollowsTheRpmAndCylindersTheTorque) {
    // Pitch is 3 * rpm / maximum rpm: 3500 of 7000 gives 1.5. It is capped at 3 above the maximum
    // and kept at 0.05 when the rpm is 0.
    EXPECT_FLOAT_EQ(EngineSound::PitchAt(7000, 7000), 3.f);
    EXPECT_FLOAT_EQ(EngineSound::PitchAt(3500, 7000), 1.5f);
    EXPECT_FLOAT_EQ(EngineSound::PitchAt(9000, 7000), 3.f);
    EXPECT_FLOAT_EQ(EngineSound::PitchAt(0, 7000), 0.05f);
    const struct {
        float torque;
        int cylinders;
    } cases[] = {{180, 4}, {299, 4}, {300, 6}, {450, 8}, {700, 12}, {1500, 16}};
    // 299 and 300 sit on either side of the step from 4 to 6 cylinders.
    for (const auto& c : cases) EXPECT_EQ(EngineSound::CylindersFor(c.torque), c.cylinders) << c.torque;
}

class EngineSoundTest : public ::testing::Test {
protected:
    EngineSoundTest() {
        // The echo setting is global, so the destructor turns it back on for the tests that
        // follow.
        Log::SetEcho(false);
        engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Loopback));
        GameObject* car = GameObject::Create("Car");
        // The readout is on the car before the sound is created as its child. The test makes no
        // other link between the two.
        fake = car->AddComponent<FakeEngine>();
        fake->reading = {900, 900, 7000, 0, false, false};
        sound = GameObject::Create("EngineSound", car->transform())->AddComponent<EngineSound>();
        Run(0.1f);
    }
    ~EngineSoundTest() override { Log::SetEcho(true); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. Plain truncation could lose a frame when
        // seconds * 60 lands just under a whole number.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine.Frame(1.f / 60.f);
    }
    Engine engine;
    FakeEngine* fake;
    EngineSound* sound;
};

TEST_F(EngineSoundTest, IdlesWhenDrivenRisesWithLoadAndDiesAwayWhenLeft) {
    AudioSource* s = sound->source();
    EXPECT_FALSE(s->isPlaying());
    fake->reading.running = true;
    Run(0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->pitch(), EngineSound::PitchAt(900, 7000), 1e-4f);
    EXPECT_NEAR(s->volume(), sound->idleVolume, 1e-4f);
    const float heardIdle = engine.GetSystem<AudioSystem>()->levels().left;
    EXPECT_GT(heardIdle, 0.f);

    fake->reading.rpm = 5000;
    fake->reading.load = 1;
    Run(0.3f);
    EXPECT_NEAR(s->pitch(), EngineSound::PitchAt(5000, 7000), 1e-4f);
    EXPECT_NEAR(s->volume(), sound->fullVolume, 1e-4f);
    // The load is still 1 here, so a volume below idle shows that a gear change cuts the sound
    // whatever the load.
    fake->reading.shifting = true;
    Run(0.1f);
    EXPECT_LT(s->volume(), sound->idleVolume);
    fake->reading.shifting = false;

    fake->reading = {900, 900, 7000, 0, false, false};
    // Halfway through stopAfter the sound still plays but has faded below 0.6 of the idle volume.
    // The next run brings the total to 1.1 times stopAfter, past the point where it must have
    // stopped.
    Run(0.5f * sound->stopAfter);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->volume(), 0.6f * sound->idleVolume);
    Run(0.6f * sound->stopAfter);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(EngineSoundTest, TheLimiterCutsInAndOut) {
    AudioSource* s = sound->source();
    fake->reading = {6990, 900, 7000, 1, false, true};
    std::vector<float> volumes;
    for (int i = 0; i < 30; ++i) {
        Run(1.f / 60.f);
        volumes.push_back(s->volume());
    }
    // The first 20 frames are skipped so that the volume's rise at the start isn't taken for the
    // limiter. Among the last 10, the quietest must be under 80% of the loudest.
    const auto [low, high] = std::minmax_element(volumes.begin() + 20, volumes.end());
    EXPECT_LT(*low, 0.8f * *high);
}

}  // namespace
}  // namespace tv::test
