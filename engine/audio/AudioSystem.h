#pragma once
// Owns the mixer and its output. With a device, SDL's audio thread pulls mixed frames; with none
// (headless, tests, no sound card) nothing is mixed but every voice still moves on with game
// time, so playback positions and clip ends behave as they would be heard.
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

#include <memory>
#include <mutex>
#include <vector>

namespace tv {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    enum class Output { None, Device };

    // Output::Device falls back to none (logged once per run) when no device opens.
    explicit AudioSystem(Output output);
    ~AudioSystem() override;

    // The current engine's audio system, made on first use: device output when the game shows
    // a window on a display, none otherwise.
    static AudioSystem& Get();

    Output output() const { return device_ ? Output::Device : Output::None; }
    size_t voiceCount();

    // End of the frame's logic: sources hand over their changes; without a device the voices
    // move on by this frame's game time.
    void Animate(float dt) override;

private:
    friend class AudioSource;
    struct Device;
    void Attach(AudioSource& s);
    void Detach(AudioSource& s);
    void PullMaster();

    std::mutex mutex_;  // guards mixer_; the device thread holds it while it mixes a buffer
    Mixer mixer_;
    std::vector<AudioSource*> sources_;
    std::unique_ptr<Device> device_;
};

}  // namespace tv
