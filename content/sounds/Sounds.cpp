/*
 * Builds the short effects from synthesised tones and noise, and registers a builder under the
 * resource path of each effect and each play-list song. Registration runs during static
 * initialisation, while a builder runs only once its path is loaded. An effect builder lays its
 * sounds on a Track of fixed length and ends with Finish, which takes the clip's path. The loops
 * that contain noise are rendered kFold seconds too long and go through FoldLoop before Finish.
 * Songs bypass all this: their entries forward to MakeSong.
 */
#include "content/sounds/Sounds.h"

#include "content/sounds/Songs.h"
#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace tv {

namespace {

using synth::Envelope;
using synth::Noise;
using synth::Tone;
using synth::Track;
using synth::Wave;

// Effects are made at the mixer's rate, so they play without resampling.
constexpr int kRate = 48000;

std::shared_ptr<AudioClip> Click() {
    Track t(kRate, 0.04f);
    t.Add(0, Tone{Wave::Sine, 1800.f, 1200.f, 0.012f, {0.001f, 0.006f, 0.f, 0.004f}, 1.f});
    t.Add(0, Noise{0.01f, 0.002f, 0.4f, 3000.f, true});
    return t.Finish(Sounds::kClick, 0.6f);
}

std::shared_ptr<AudioClip> CountdownBeep() {
    Track t(kRate, 0.25f);
    t.Add(0, Tone{Wave::Square, 880.f, 0.f, 0.15f, {0.004f, 0.2f, 0.7f, 0.05f}, 1.f, 3000.f});
    return t.Finish(Sounds::kCountdownBeep, 0.5f);
}

std::shared_ptr<AudioClip> CountdownGo() {
    Track t(kRate, 0.65f);
    // Both tones relate to the 880 Hz of CountdownBeep: 1320 is a fifth above it and 1760 an
    // octave, so the signal stays in tune with the beeps before it. Change the three together.
    for (float hz : {1320.f, 1760.f})
        t.Add(0, Tone{Wave::Square, hz, 0.f, 0.45f, {0.004f, 0.4f, 0.7f, 0.15f}, 1.f, 4000.f});
    return t.Finish(Sounds::kCountdownGo, 0.6f);
}

std::shared_ptr<AudioClip> Collect() {
    Track t(kRate, 0.6f);
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Notes start 0.06 s apart but are held for 0.08 s, so each runs into the next. The last
    // starts at 0.18 s, which leaves room for its hold and release within the 0.6 s track.
    for (int i = 0; i < 4; ++i) {
        const Envelope bell{0.002f, 0.12f, 0.2f, 0.2f};
        t.Add(i * 0.06, Tone{Wave::Sine, synth::NoteHz(notes[i]), 0.f, 0.08f, bell, 1.f});
        t.Add(i * 0.06, Tone{Wave::Triangle, synth::NoteHz(notes[i] + 12), 0.f, 0.05f, bell, 0.25f});
    }
    return t.Finish(Sounds::kCollect, 0.7f);
}

std::shared_ptr<AudioClip> Win() {
    Track t(kRate, 1.5f);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5, then C6 held
    for (int i = 0; i < 4; ++i) {
        // The first three notes are held just under the 0.12 s spacing, so they stay distinct. The
        // last starts at 0.36 s and, with 0.6 s of hold and 0.25 s of release, is over by about
        // 1.21 s of the 1.5 s track.
        const float held = i < 3 ? 0.11f : 0.6f;
        const Envelope brass{0.01f, 0.3f, 0.7f, 0.25f};
        t.Add(i * 0.12, Tone{Wave::Square, synth::NoteHz(notes[i]), 0.f, held, brass, 0.6f, 2500.f});
        t.Add(i * 0.12, Tone{Wave::Triangle, synth::NoteHz(notes[i] - 12), 0.f, held, brass, 0.6f});
    }
    return t.Finish(Sounds::kWin, 0.8f);
}

std::shared_ptr<AudioClip> Lose() {
    Track t(kRate, 1.8f);
    const int notes[] = {67, 66, 65, 64};  // G4 F#4 F4, then E4 sliding down
    for (int i = 0; i < 4; ++i) {
        // Only the last note gets a second frequency to glide to, note 62, two semitones below its
        // own 64; 0 leaves the others at a steady pitch.
        const bool last = i == 3;
        t.Add(i * 0.25, Tone{Wave::Saw,
                             synth::NoteHz(notes[i]),
                             last ? synth::NoteHz(62) : 0.f,
                             last ? 0.7f : 0.22f,
                             {0.01f, 0.5f, 0.6f, 0.2f},
                             1.f,
                             1200.f});
    }
    return t.Finish(Sounds::kLose, 0.8f);
}

// One second of whole-hertz partials: every partial ends where it started, so the clip loops
// without a seam. 40 Hz against 41 Hz gives the engine's once-a-second throb.
std::shared_ptr<AudioClip> EngineHum() {
    Track t(kRate, 1.f);
    // No attack or release: a fade at either end would be heard as a dip each time the clip
    // repeats.
    const Envelope steady{0.f, 1.f, 1.f, 0.f};
    const struct {
        Wave wave;
        float hz, gain;
    } partials[] = {{Wave::Sine, 40.f, 0.6f},  {Wave::Sine, 41.f, 0.3f},     {Wave::Sine, 80.f, 0.5f},
                    {Wave::Saw, 40.f, 0.25f},  {Wave::Square, 120.f, 0.06f}, {Wave::Sine, 20.f, 0.3f},
                    {Wave::Sine, 160.f, 0.15f}};
    // A new partial has to complete whole cycles in the one-second track. At 40.5 Hz, for
    // instance, it would stop half a cycle off and click at the seam.
    for (const auto& p : partials) t.Add(0, Tone{p.wave, p.hz, 0.f, 1.f, steady, p.gain});
    return t.Finish(Sounds::kEngineHum, 0.5f);
}

std::shared_ptr<AudioClip> Crash() {
    Track t(kRate, 1.2f);
    t.Add(0, Tone{Wave::Sine, 90.f, 40.f, 0.2f, {0.001f, 0.15f, 0.f, 0.05f}, 1.f});
    t.Add(0, Noise{0.9f, 0.25f, 1.f, 2500.f});
    t.Add(0.03, Noise{0.4f, 0.08f, 0.5f, 2000.f, true});
    for (float hz : {523.f, 811.f, 1187.f})  // metal: partials that are not harmonics
        t.Add(0.01, Tone{Wave::Square, hz, 0.f, 0.02f, {0.001f, 0.15f, 0.f, 0.2f}, 0.08f, 3000.f});
    return t.Finish(Sounds::kCrash, 0.9f);
}

std::shared_ptr<AudioClip> Horn() {
    Track t(kRate, 0.65f);
    for (float hz : {370.f, 466.f})  // a major third, like a car's twin horn
        t.Add(0, Tone{Wave::Square, hz, 0.f, 0.55f, {0.01f, 0.2f, 0.85f, 0.05f}, 1.f, 1800.f});
    return t.Finish(Sounds::kHorn, 0.7f);
}

std::shared_ptr<AudioClip> DoorOpen() {
    Track t(kRate, 0.4f);
    t.Add(0, Noise{0.02f, 0.005f, 0.8f, 2000.f, true});
    t.Add(0.04, Tone{Wave::Saw, 140.f, 190.f, 0.25f, {0.03f, 0.3f, 0.7f, 0.06f}, 0.35f, 900.f});
    return t.Finish(Sounds::kDoorOpen, 0.6f);
}

std::shared_ptr<AudioClip> DoorClose() {
    Track t(kRate, 0.35f);
    t.Add(0, Tone{Wave::Sine, 110.f, 50.f, 0.12f, {0.001f, 0.08f, 0.f, 0.04f}, 1.f});
    t.Add(0, Noise{0.15f, 0.05f, 0.6f, 800.f});
    t.Add(0.05, Noise{0.02f, 0.005f, 0.4f, 2500.f, true});
    return t.Finish(Sounds::kDoorClose, 0.8f);
}

// Steady noise (for loops: fold them afterwards).
Noise Steady(float seconds, float gain, float lowpassHz, bool highpass = false) {
    // The decay of 1e4 seconds dwarfs the 1.25 or 2.25 seconds asked for here, so the level is
    // practically flat. A short decay would make a loop pulse at every repeat.
    return Noise{seconds, 1e4f, gain, lowpassHz, highpass};
}

// Short noise bursts at scattered times over `seconds`: grit under a tyre or a shoe.
void Grit(Track& t, double start, float seconds, int count, float gain, float hz, bool highpass,
          uint32_t seed) {
    // The seed alone decides the scatter, so the same arguments give the same times and levels on
    // every run. Unsigned arithmetic wraps at 32 bits, which the generator relies on.
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;  // the game's own random draws are not touched
        // The top 24 bits become a fraction from 0 up to but not including 1, so a burst starts
        // before `start + seconds` but may ring up to 0.02 s past it.
        const double at = start + seconds * static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
        // The low byte picks a level between 0.4 and 1.0 of `gain`: a byte of 0 gives 0.4, 255
        // gives the full gain.
        const float level = gain * (0.4f + 0.6f * static_cast<float>(seed & 0xFF) / 255.f);
        t.Add(at, Noise{0.02f, 0.004f, level, hz, highpass});
    }
}

// A loop of `seconds` with a seamless fold.
constexpr float kLoop = 1.f, kFold = 0.25f;

std::shared_ptr<AudioClip> TyreSqueal() {
    Track t(kRate, kLoop + kFold);
    const Envelope steady{0.f, 1.f, 1.f, 0.f};
    // Whole hertz, so the tone is the same a loop later; 1 Hz apart they waver.
    for (auto [hz, gain] : {std::pair{1180.f, 0.5f}, {1181.f, 0.35f}, {1771.f, 0.2f}, {2362.f, 0.1f}})
        t.Add(0, Tone{Wave::Sine, hz, 0.f, kLoop + kFold, steady, gain});
    t.Add(0, Steady(kLoop + kFold, 0.25f, 900.f, true));
    // This needs the whole kLoop + kFold seconds to be filled, which is why every sound above is
    // given that length. A sound of only kLoop would leave the folded part without it.
    t.FoldLoop(kFold);
    return t.Finish(Sounds::kTyreSqueal, 0.6f);
}

std::shared_ptr<AudioClip> Wind() {
    Track t(kRate, 2 * kLoop + kFold);
    t.Add(0, Steady(2 * kLoop + kFold, 1.f, 350.f));
    t.Add(0, Steady(2 * kLoop + kFold, 0.3f, 1400.f));
    t.FoldLoop(kFold);
    // Gusts: a swell once a loop, so it wraps with the clip.
    auto& s = t.samples();
    // Runs after the fold because the swell must span the final length. The factor starts at 0.75,
    // peaks at 1 a quarter of the way in, falls to 0.5 at three quarters and returns to 0.75 at
    // the end.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.75f + 0.25f * std::sin(6.2831853f * static_cast<float>(i) / static_cast<float>(s.size()));
    return t.Finish(Sounds::kWind, 0.6f);
}

std::shared_ptr<AudioClip> LandingThump() {
    Track t(kRate, 0.4f);
    t.Add(0, Tone{Wave::Sine, 85.f, 35.f, 0.18f, {0.002f, 0.1f, 0.f, 0.1f}, 1.f});
    t.Add(0, Noise{0.2f, 0.05f, 0.5f, 300.f});
    t.Add(0.01, Noise{0.05f, 0.01f, 0.15f, 2500.f, true});  // the springs
    return t.Finish(Sounds::kLandingThump, 0.9f);
}

// Tyres on the ground: a hum on asphalt, a crunch of grit on gravel and sand, a soft brush of
// grass, a muffled squeak of packed snow.
std::shared_ptr<AudioClip> Rolling(Surface s) {
    Track t(kRate, kLoop + kFold);
    const float len = kLoop + kFold;
    // There is no default: a surface without a case here would yield a silent clip. A new Surface
    // needs a case here and in Step, and a path in both kRolling and kSteps at its enum position.
    switch (s) {
        case Surface::Asphalt:
            t.Add(0, Steady(len, 1.f, 220.f));
            t.Add(0, Steady(len, 0.12f, 1500.f));
            break;
        case Surface::Gravel:
            t.Add(0, Steady(len, 0.5f, 400.f));
            Grit(t, 0, len, 260, 0.9f, 1800.f, true, 7u);
            break;
        case Surface::Grass:
            t.Add(0, Steady(len, 0.4f, 180.f));
            t.Add(0, Steady(len, 0.35f, 2500.f, true));
            break;
        case Surface::Snow:
            t.Add(0, Steady(len, 0.5f, 300.f));
            Grit(t, 0, len, 120, 0.6f, 900.f, false, 11u);
            break;
    }
    t.FoldLoop(kFold);
    return t.Finish(Sounds::kRolling[static_cast<size_t>(s)], 0.6f);
}

// One footstep: heel and sole.
std::shared_ptr<AudioClip> Step(Surface s) {
    Track t(kRate, 0.25f);
    switch (s) {
        case Surface::Asphalt:
            t.Add(0, Tone{Wave::Sine, 140.f, 70.f, 0.03f, {0.001f, 0.02f, 0.f, 0.02f}, 0.6f});
            t.Add(0, Noise{0.05f, 0.01f, 0.8f, 3000.f});
            t.Add(0.05, Noise{0.04f, 0.008f, 0.4f, 2000.f, true});
            break;
        case Surface::Gravel:
            // The bursts start within the first 0.12 s and last 0.02 s each, so they end well
            // inside the 0.25 s track. A step plays once, so nothing is folded.
            Grit(t, 0, 0.12f, 18, 0.8f, 1500.f, true, 3u);
            break;
        case Surface::Grass:
            t.Add(0, Noise{0.14f, 0.04f, 0.6f, 2000.f, true});
            t.Add(0, Noise{0.06f, 0.02f, 0.4f, 300.f});
            break;
        case Surface::Snow:
            Grit(t, 0, 0.15f, 14, 0.7f, 1100.f, false, 5u);
            t.Add(0, Noise{0.1f, 0.03f, 0.3f, 400.f});
            break;
    }
    return t.Finish(Sounds::kSteps[static_cast<size_t>(s)], 0.7f);
}

std::shared_ptr<AudioClip> Shutter() {
    Track t(kRate, 0.16f);
    for (const double at : {0.0, 0.07}) {
        t.Add(at, Noise{0.025f, 0.008f, 1.f, 2500.f, true});
        t.Add(at, Tone{Wave::Sine, 900.f, 400.f, 0.02f, {0.001f, 0.01f, 0.f, 0.005f}, 0.5f});
    }
    return t.Finish(Sounds::kShutter, 0.7f);
}

// The beats start at 0, 0.09 and 0.18 s with gains 1, 0.8 and 0.6. Each lasts 0.12 s, so
// neighbours overlap by 0.03 s and merge into one fading rush.
std::shared_ptr<AudioClip> Whoosh() {
    Track t(kRate, 0.45f);
    // Three soft wing beats of rising then falling air, low-passed to a breath.
    for (int beat = 0; beat < 3; ++beat)
        t.Add(0.09 * beat, Noise{0.12f, 0.06f, 1.f - 0.2f * static_cast<float>(beat), 900.f, false});
    t.Add(0, Noise{0.3f, 0.12f, 0.3f, 2500.f, true});
    return t.Finish(Sounds::kWhoosh, 0.5f);
}

// Initialising this constant is what performs the registration; its value carries no information.
const bool registered = [] {
    const std::pair<const char*, std::shared_ptr<AudioClip> (*)()> effects[] = {
        {Sounds::kClick, Click},
        {Sounds::kCountdownBeep, CountdownBeep},
        {Sounds::kCountdownGo, CountdownGo},
        {Sounds::kCollect, Collect},
        {Sounds::kWin, Win},
        {Sounds::kLose, Lose},
        {Sounds::kEngineHum, EngineHum},
        {Sounds::kCrash, Crash},
        {Sounds::kHorn, Horn},
        {Sounds::kDoorOpen, DoorOpen},
        {Sounds::kDoorClose, DoorClose},
        {Sounds::kTyreSqueal, TyreSqueal},
        {Sounds::kWind, Wind},
        {Sounds::kLandingThump, LandingThump},
        {Sounds::kShutter, Shutter},
        {Sounds::kWhoosh, Whoosh},
    };
    for (auto [path, make] : effects) Resources::Register<AudioClip>(path, make);
    for (size_t i = 0; i < kSurfaceCount; ++i) {
        // The builders capture `s`, and below `i`, by value because they are called long after
        // these loops have ended; a reference would dangle.
        const auto s = static_cast<Surface>(i);
        Resources::Register<AudioClip>(Sounds::kRolling[i], [s] { return Rolling(s); });
        Resources::Register<AudioClip>(Sounds::kSteps[i], [s] { return Step(s); });
    }
    for (size_t i = 0; i < Sounds::kSongs.size(); ++i)
        Resources::Register<AudioClip>(Sounds::SongPath(Sounds::kSongs[i]), [i] { return MakeSong(i); });
    return true;
}();

}  // namespace

// Registration above uses this same function, so a path built here from a title in kSongs matches
// its entry: "Snow Line" gives "Music/Snow Line". The title is not checked against the list.
std::string Sounds::SongPath(std::string_view title) { return "Music/" + std::string(title); }

}  // namespace tv
