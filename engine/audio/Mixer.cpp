/*
 * Sums voices into stereo frames by stepping through each clip at its own rate with linear
 * interpolation. Mix and Advance both move positions on and leave the clip's end to PassEnd, so a
 * voice ends or wraps alike with or without output. Slots are recycled through a free list, so an
 * id is valid only until its Remove.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace tv {

Mixer::VoiceId Mixer::Add() {
    if (!free_.empty()) {
        const VoiceId id = free_.back();
        free_.pop_back();
        slots_[id].used = true;
        return id;
    }
    slots_.push_back({Voice{}, true});
    return static_cast<VoiceId>(slots_.size() - 1);
}

void Mixer::Remove(VoiceId id) {
    // A second Remove of the same id is ignored; otherwise the id would be free twice and go to
    // two voices.
    if (id >= slots_.size() || !slots_[id].used) return;
    slots_[id] = Slot{};
    free_.push_back(id);
}

bool Mixer::Audible(const Voice& v) { return v.playing && !v.paused && v.clip && v.pitch > 0; }

void Mixer::PassEnd(Voice& v) {
    const double n = v.clip->samples();
    if (v.position < n) return;
    if (v.loop) {
        // Keeps the overshoot so loops stay in time: 100.5 in a 100-frame clip becomes 0.5.
        v.position = std::fmod(v.position, n);
    } else {
        v.playing = false;
        v.position = 0;
    }
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const float* d = clip.data();
    const size_t n = static_cast<size_t>(clip.samples());
    const bool stereo = clip.channels() == 2;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 steps by 0.91875.
    const double step = static_cast<double>(v.pitch) * clip.frequency() / kFrequency;
    const float gain = v.volume;
    double pos = v.position;
    for (int f = 0; f < frames; ++f) {
        const size_t i0 = static_cast<size_t>(pos);
        // The last frame blends into the first when looping, else into itself, so nothing is read
        // past the end.
        const size_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
        const float t = static_cast<float>(pos - static_cast<double>(i0));
        float l, r;
        if (stereo) {
            l = d[2 * i0] + (d[2 * i1] - d[2 * i0]) * t;
            r = d[2 * i0 + 1] + (d[2 * i1 + 1] - d[2 * i0 + 1]) * t;
        } else {
            l = r = d[i0] + (d[i1] - d[i0]) * t;
        }
        out[2 * f] += l * gain;
        out[2 * f + 1] += r * gain;
        pos += step;
        if (pos >= static_cast<double>(n)) {
            v.position = pos;
            PassEnd(v);
            if (!v.playing) return;
            pos = v.position;
        }
    }
    v.position = pos;
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.f);
    if (paused) return;
    const int frames = static_cast<int>(out.size() / kChannels);
    for (Slot& s : slots_)
        if (s.used && Audible(s.voice)) MixVoice(s.voice, out.data(), frames);
    const float master = std::clamp(masterVolume, 0.f, 1.f);
    for (float& x : out) x = std::clamp(x * master, -1.f, 1.f);
}

void Mixer::Advance(double seconds) {
    // Written this way round, the test also turns away NaN.
    if (paused || !(seconds > 0)) return;
    for (Slot& s : slots_) {
        Voice& v = s.voice;
        if (!s.used || !Audible(v)) continue;
        v.position += seconds * v.pitch * v.clip->frequency();
        PassEnd(v);
    }
}

}  // namespace tv
