#include "content/sounds/Songs.h"

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv {

namespace {

using synth::Envelope;
using synth::Noise;
using synth::Tone;
using synth::Wave;

// Half the mixer's rate: music has little above 10 kHz, and a song stays near 7 MB.
constexpr int kRate = 24000;
constexpr float kTail = 1.5f;  // seconds after the last bar for the releases to ring out

// A song in the way a tracker would hold it. Sections of `form` are four bars each:
// i intro (pads and hats), A and B (everything, with melody A or B), b breakdown (pads and
// melody B), o outro (pads, bass, kick and melody A, fading away). Melodies are eighth notes:
// digits and letters are scale steps above the lead's root ('0' root, '7' an octave up, up to
// 'd'), '-' holds the note before, '.' is a rest. Bass lines are eighths of the bar's chord:
// 'x' root, 'f' fifth, 'o' octave. Drum lines are sixteenths, 'x' a hit.
struct Score {
    int bpm;
    int root;  // MIDI note of the key in the pad's octave; the bass plays an octave below
    std::array<int, 7> scale;
    std::array<int, 4> chords;  // scale step of each bar's chord
    Wave lead;
    float leadCutoff;
    Envelope leadEnv;
    Wave pad;
    float padCutoff;
    const char* bass;
    const char* kick;
    const char* snare;
    const char* hat;
    const char* melodyA;
    const char* melodyB;
    const char* form;
};

constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kPhrygianDominant{0, 1, 4, 5, 7, 8, 10};

// In the order of Sounds::kSongs.
const std::array<Score, 4> kScores{{
    // Sunset Drive: warm saws over Am F C G.
    {104,
     57,
     kMinor,
     {0, 5, 2, 6},
     Wave::Saw,
     2400.f,
     {0.01f, 0.3f, 0.6f, 0.12f},
     Wave::Saw,
     900.f,
     "x.xox.xo",
     "x...x...x...x...",
     "....x.......x...",
     "..x...x...x...x.",
     "7-6-4---5-4-2---4-2-4-7-6---4---",
     "9-7-8-7-5---7---9-8-7-4-6-7-8---",
     "iAABbABo"},
    // Neon Avenue: quick squares over Em Am C Bm.
    {124,
     52,
     kMinor,
     {0, 3, 5, 4},
     Wave::Square,
     3000.f,
     {0.005f, 0.15f, 0.5f, 0.06f},
     Wave::Square,
     700.f,
     "xxoxxxox",
     "x...x...x...x...",
     "....x.......x..x",
     "xxxxxxxxxxxxxxxx",
     "0.2.4.2.3-2-0-..5.4.2.4.4-3-2---",
     "7.7.6.4.5-4-3-2.7.8.9.8.7---6---",
     "iAABABbABo"},
    // Desert Run: triangles in D with the flat second, over D Eb D C.
    {96,
     50,
     kPhrygianDominant,
     {0, 1, 0, 6},
     Wave::Triangle,
     0.f,
     {0.02f, 0.4f, 0.7f, 0.2f},
     Wave::Triangle,
     0.f,
     "x..xx.f.",
     "x.....x...x.....",
     "....x.......x...",
     "x.x.x.x.x.x.x.x.",
     "0-1-2---1-0-1---2-3-4-3-2-1-0---",
     "7-6-5-4-5-4-2---4-5-4-2-1---0---",
     "iABAbBo"},
    // Snow Line: soft bells over C G Am F.
    {84,
     48,
     kMajor,
     {0, 4, 5, 3},
     Wave::Sine,
     0.f,
     {0.003f, 0.25f, 0.25f, 0.4f},
     Wave::Triangle,
     0.f,
     "x...f...",
     "x.......x.......",
     "....x.......x...",
     "..x...x...x...x.",
     "2-4-7-4-6-4-1---5-4-2-0-3-5-3---",
     "7-8-9---8-7-6---5-7-9-7-8---5---",
     "iABbABo"},
}};
static_assert(kScores.size() == Sounds::kSongs.size());

int Pitch(const Score& s, int step) {
    return s.root + 12 * (step / 7) + s.scale[static_cast<size_t>(step % 7)];
}

int MelodyStep(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'd') return 10 + (c - 'a');
    return -1;
}

struct Section {
    bool bass, kick, snare, hat;
    const char* melody;
};

Section SectionOf(const Score& s, char kind) {
    switch (kind) {
        case 'i':
            return {false, false, false, true, nullptr};
        case 'A':
            return {true, true, true, true, s.melodyA};
        case 'B':
            return {true, true, true, true, s.melodyB};
        case 'b':
            return {false, false, false, false, s.melodyB};
        default:
            return {true, true, false, true, s.melodyA};  // 'o'
    }
}

void AddDrums(synth::Track& t, const Score& s, const Section& sec, double barStart, double sixteenth) {
    for (int i = 0; i < 16; ++i) {
        const double at = barStart + i * sixteenth;
        if (sec.kick && s.kick[i] == 'x')
            t.Add(at, Tone{Wave::Sine, 150.f, 45.f, 0.12f, {0.001f, 0.08f, 0.f, 0.03f}, 0.9f});
        if (sec.snare && s.snare[i] == 'x') {
            t.Add(at, Noise{0.2f, 0.06f, 0.45f, 6000.f});
            t.Add(at, Tone{Wave::Triangle, 190.f, 150.f, 0.05f, {0.001f, 0.03f, 0.f, 0.02f}, 0.3f});
        }
        if (sec.hat && s.hat[i] == 'x') t.Add(at, Noise{0.05f, 0.012f, 0.25f, 7000.f, true});
    }
}

void AddBar(synth::Track& t, const Score& s, const Section& sec, int barInSection, double start, double bar) {
    const int chord = s.chords[static_cast<size_t>(barInSection)];
    std::array<float, 3> triad;
    for (size_t k = 0; k < 3; ++k) triad[k] = synth::NoteHz(Pitch(s, chord + 2 * static_cast<int>(k)));
    t.AddChord(
        start,
        Tone{s.pad, triad[0], 0.f, static_cast<float>(bar), {0.25f, 1.f, 0.8f, 0.4f}, 0.07f, s.padCutoff},
        triad);
    if (sec.bass)
        for (int i = 0; i < 8; ++i) {
            const char b = s.bass[i];
            if (b == '.') continue;
            const int step = chord + (b == 'f' ? 4 : b == 'o' ? 7 : 0);
            t.Add(start + i * bar / 8, Tone{Wave::Saw,
                                            synth::NoteHz(Pitch(s, step) - 12),
                                            0.f,
                                            static_cast<float>(bar / 8) * 0.8f,
                                            {0.005f, 0.15f, 0.6f, 0.04f},
                                            0.3f,
                                            500.f});
        }
    AddDrums(t, s, sec, start, bar / 16);
    if (!sec.melody) return;
    const char* m = sec.melody + barInSection * 8;
    for (int i = 0; i < 8; ++i) {
        const int step = MelodyStep(m[i]);
        if (step < 0) continue;
        int held = 1;
        while (i + held < 8 && m[i + held] == '-') ++held;
        t.Add(start + i * bar / 8, Tone{s.lead, synth::NoteHz(Pitch(s, step) + 12), 0.f,
                                        static_cast<float>(held * bar / 8), s.leadEnv, 0.22f, s.leadCutoff});
    }
}

// A song made as it is read, a bar at a time into a window a bar and the tail long, so the
// whole song is never held; the window is dropped when a read reaches the song's end (a song
// made ahead, or played through, holds nothing until it is read again). It is made once through when it is set up, for its loudest sample
// (it is scaled so that reaches kPeak) and for where the noise's draws stand at each bar; a read
// that does not follow the last one starts over from the bar before it, since no sound rings on
// for longer than a bar.
class SongMaker final : public ClipMaker {
public:
    explicit SongMaker(const Score& s)
        : s_(s),
          bar_(240.0 / s.bpm),
          bars_(static_cast<int>(std::strlen(s.form)) * 4),
          seconds_(static_cast<float>(bars_ * bar_) + kTail),
          frames_(synth::Track::Frames(kRate, seconds_)),
          fadeFrames_(std::min(frames_, static_cast<long>(static_cast<float>(2 * bar_) * kRate))) {
        std::vector<float> chunk(4096);
        float top = 0.f;
        for (long at = 0; at < frames_; at += static_cast<long>(chunk.size())) {
            const std::span<float> part(chunk.data(),
                                        std::min(chunk.size(), static_cast<size_t>(frames_ - at)));
            Read(part, static_cast<int>(at));
            for (float x : part) top = std::max(top, std::fabs(x));
        }
        if (top > 0.f) gain_ = kPeak / top;
    }

    int frames() const { return static_cast<int>(frames_); }

    void Read(std::span<float> out, int offset) override {
        if (!window_ || offset != next_) Restart(offset);
        for (size_t i = 0; i < out.size(); ++i) {
            const long f = offset + static_cast<long>(i);
            while (nextBar_ < bars_ && f >= BarFrame(nextBar_)) AddNextBar();
            // The last two bars fade away to silence.
            const long left = frames_ - 1 - f;
            const float fade =
                left < fadeFrames_ ? static_cast<float>(left) / static_cast<float>(fadeFrames_) : 1.f;
            out[i] = window_->At(f) * fade * gain_;
        }
        next_ = offset + static_cast<long>(out.size());
        if (next_ >= frames_) window_.reset();
    }

private:
    static constexpr float kPeak = 0.8f;
    static constexpr float kSpare = 0.1f;  // seconds of window past the longest sound, for rounding

    double BarStart(int bar) const { return static_cast<double>(bar) * bar_; }
    long BarFrame(int bar) const { return std::lround(BarStart(bar) * kRate); }

    void Restart(long frame) {
        int bar = 0;
        while (bar + 1 < bars_ && BarFrame(bar + 1) <= frame) ++bar;
        nextBar_ = std::max(0, bar - 1);
        window_.emplace(kRate, seconds_, static_cast<float>(bar_) + kTail + kSpare);
        window_->Slide(BarFrame(nextBar_));
        if (!noiseAt_.empty()) window_->SetNoise(noiseAt_[static_cast<size_t>(nextBar_)]);
    }

    void AddNextBar() {
        synth::Track& t = *window_;
        t.Slide(BarFrame(nextBar_));
        if (noiseAt_.size() == static_cast<size_t>(nextBar_)) noiseAt_.push_back(t.noise());
        AddBar(t, s_, SectionOf(s_, s_.form[nextBar_ / 4]), nextBar_ % 4, BarStart(nextBar_), bar_);
        ++nextBar_;
    }

    const Score& s_;
    double bar_;
    int bars_;
    float seconds_;
    long frames_, fadeFrames_;
    float gain_ = 1.f;
    std::vector<uint32_t> noiseAt_;  // the noise's state as each bar begins
    std::optional<synth::Track> window_;
    int nextBar_ = 0;
    long next_ = 0;  // the frame a read that follows on starts at
};

std::shared_ptr<AudioClip> Synthesise(size_t index) {
    auto maker = std::make_unique<SongMaker>(kScores[index]);
    const int frames = maker->frames();
    return AudioClip::Made(std::string(Sounds::kSongs[index]), frames, kRate, std::move(maker));
}

// Each song of the process: the worker making it, and the clip last handed out (held by whoever
// loaded it, in practice a run's resources). Only the main thread reads or changes these.
struct Making {
    std::future<std::shared_ptr<AudioClip>> worker;
    std::weak_ptr<AudioClip> made;
};

std::array<Making, kScores.size()>& Songs() {
    static std::array<Making, kScores.size()> songs;
    return songs;
}

}  // namespace

std::shared_ptr<AudioClip> MakeSong(size_t index) {
    if (index >= kScores.size()) return nullptr;
    Making& m = Songs()[index];
    std::shared_ptr<AudioClip> clip = m.worker.valid() ? m.worker.get() : m.made.lock();
    if (!clip) clip = Synthesise(index);
    m.made = clip;
    return clip;
}

void MakeSongAhead(size_t index) {
    if (index >= kScores.size()) return;
    Making& m = Songs()[index];
    if (m.worker.valid() || !m.made.expired()) return;
    m.worker = std::async(std::launch::async, Synthesise, index);
}

}  // namespace tv
