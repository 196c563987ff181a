#include "content/sounds/DualoSounds.h"

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace tv {

namespace {

using synth::Envelope;
using synth::Noise;
using synth::Tone;
using synth::Track;
using synth::Wave;

constexpr int kRate = 48000;

// Two bars at 140 beats a minute, in eighths: a square-wave arpeggio over a triangle bass, a kick
// on the beats and a hat between them. Every note ends inside the loop, so it repeats cleanly.
std::shared_ptr<AudioClip> Music() {
    constexpr double kEighth = 60.0 / 140 / 2;
    constexpr int kSteps = 32;
    Track t(kRate, static_cast<float>(kSteps * kEighth));
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}};  // Am F G Em
    for (int step = 0; step < kSteps; ++step) {
        const double at = step * kEighth;
        const int* chord = chords[step / 8];
        const Envelope pluck{0.003f, 0.08f, 0.3f, 0.03f};
        t.Add(at, Tone{Wave::Square, synth::NoteHz(chord[step % 3] + 12), 0.f, 0.09f, pluck, 0.35f, 3500.f});
        if (step % 2 == 0)
            t.Add(at, Tone{Wave::Triangle,
                           synth::NoteHz(chord[0] - 24),
                           0.f,
                           0.18f,
                           {0.004f, 0.2f, 0.8f, 0.03f},
                           0.9f});
        if (step % 2 == 0)
            t.Add(at, Tone{Wave::Sine, 120.f, 45.f, 0.09f, {0.001f, 0.06f, 0.f, 0.02f}, 0.9f});
        else
            t.Add(at, Noise{0.04f, 0.012f, 0.25f, 6000.f, true});
    }
    return t.Finish(DualoSounds::kMusic, 0.5f);
}

std::shared_ptr<AudioClip> Click() {
    Track t(kRate, 0.05f);
    t.Add(0, Tone{Wave::Square, 1400.f, 2200.f, 0.02f, {0.001f, 0.008f, 0.f, 0.005f}, 1.f, 5000.f});
    return t.Finish(DualoSounds::kClick, 0.45f);
}

// A bright two-note chime, short enough for a quick run of catches.
std::shared_ptr<AudioClip> Collect() {
    Track t(kRate, 0.35f);
    const Envelope bell{0.002f, 0.09f, 0.15f, 0.12f};
    t.Add(0, Tone{Wave::Sine, synth::NoteHz(88), 0.f, 0.05f, bell, 1.f});
    t.Add(0.05, Tone{Wave::Sine, synth::NoteHz(95), 0.f, 0.08f, bell, 1.f});
    t.Add(0.05, Tone{Wave::Triangle, synth::NoteHz(107), 0.f, 0.05f, bell, 0.2f});
    return t.Finish(DualoSounds::kCollect, 0.6f);
}

std::shared_ptr<AudioClip> Win() {
    Track t(kRate, 1.2f);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        const float held = i < 4 ? 0.07f : 0.5f;
        t.Add(
            i * 0.08,
            Tone{Wave::Square, synth::NoteHz(notes[i]), 0.f, held, {0.004f, 0.2f, 0.6f, 0.2f}, 0.7f, 4000.f});
    }
    return t.Finish(DualoSounds::kWin, 0.6f);
}

// A falling buzz: the run is over.
std::shared_ptr<AudioClip> Lose() {
    Track t(kRate, 0.9f);
    t.Add(0, Tone{Wave::Saw, 440.f, 110.f, 0.6f, {0.005f, 0.4f, 0.7f, 0.2f}, 1.f, 1800.f});
    t.Add(0, Tone{Wave::Square, 220.f, 55.f, 0.6f, {0.005f, 0.4f, 0.7f, 0.2f}, 0.5f, 900.f});
    return t.Finish(DualoSounds::kLose, 0.7f);
}

const bool registered = [] {
    const std::pair<const char*, std::shared_ptr<AudioClip> (*)()> clips[] = {
        {DualoSounds::kMusic, Music}, {DualoSounds::kClick, Click}, {DualoSounds::kCollect, Collect},
        {DualoSounds::kWin, Win},     {DualoSounds::kLose, Lose},
    };
    for (auto [path, make] : clips) Resources::Register<AudioClip>(path, make);
    return true;
}();

}  // namespace

}  // namespace tv
