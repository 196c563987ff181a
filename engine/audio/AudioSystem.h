#pragma once
// Sound output on OpenAL Soft. With a window on a display the sound card plays the mix on
// OpenAL's own thread; otherwise (headless, tests) a loopback device renders each frame's game
// time of it at 48 kHz stereo on the spot, so positions, clip ends and what is heard follow game
// time and can be measured. The listener is the AudioListener on the main camera.
#include "engine/audio/Voice.h"
#include "engine/core/Engine.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace tv {

class AudioClip;
class AudioSource;
class RoomEcho;

class AudioSystem : public EngineSystem {
public:
    enum class Output { Loopback, Device };
    static constexpr int kFrequency = 48000;
    static constexpr float kLevelWindow = 0.25f;  // seconds the levels are measured over

    // Output::Device falls back to the loopback (logged once per run) when no card opens.
    explicit AudioSystem(Output output);
    ~AudioSystem() override;

    // The current engine's audio system, made on first use: the sound card when the game shows
    // a window on a display, the loopback otherwise.
    static AudioSystem& Get();
    // The current engine's audio system if it has one.
    static AudioSystem* Find();

    Output output() const;
    // OpenAL voices in use: one per source heard so far, one per sounding one-shot.
    size_t voiceCount() const;
    // Root mean square of each channel over the last kLevelWindow of the mix (0..1); measured on
    // the loopback only, 0 on a sound card.
    struct Levels {
        float left = 0, right = 0;
    };
    Levels levels() const;
    const std::vector<AudioSource*>& sources() const { return sources_; }
    const ListenerPose& ears() const { return ears_; }
    // The device's room echo could be set up, so an AudioReverb is heard.
    bool hasRoomEcho() const;

    // Renders `frames` of the loopback's mix into `out` (interleaved stereo) without moving game
    // time; false on a sound card.
    bool Render(std::vector<float>& out, int frames);

    // End of the frame's logic: sources hand over their changes, the loopback mixes this
    // frame's game time, the sources read back what played.
    void Animate(float dt) override;

private:
    friend class AudioSource;
    struct Device;
    struct CachedBuffer {
        std::weak_ptr<AudioClip> clip;
        unsigned buffer;
    };
    void Attach(AudioSource& s);
    void Detach(AudioSource& s);
    unsigned BufferOf(const std::shared_ptr<AudioClip>& clip);
    void SweepBuffers();
    // The effect slot world sounds send to now (an AudioReverb is active), or 0.
    unsigned RoomSend();
    // The room echo, set up on first asking (its reverb takes ~1 MB); null when that failed.
    const RoomEcho* Echo() const;
    void FollowListener(float dt);
    void Record(const float* frames, int count);

    std::unique_ptr<Device> device_;
    std::vector<AudioSource*> sources_;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    ListenerPose ears_;
    bool earsPlaced_ = false;
    double owed_ = 0;            // loopback frames of game time not rendered yet
    std::vector<float> mix_;     // this frame's loopback output
    std::vector<float> recent_;  // the last kLevelWindow of it, a ring of stereo frames
    size_t recentAt_ = 0;
    std::vector<float> scratch_;  // a stream's next samples
};

}  // namespace tv
