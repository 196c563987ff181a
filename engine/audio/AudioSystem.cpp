/*
 * Opens an OpenAL device, keeps one uploaded buffer per clip and drives the attached sources once
 * a frame. Animate is the hub: it applies the pause, places the listener, lets each source push
 * its state, renders and records the mix on a loopback, and last lets the sources pull back what
 * played. The AL calls act on the context that Device::Start makes current, so voices, buffers and
 * the room echo have to be gone before the device closes. Without any device, Animate and BufferOf
 * return early and levels stay at 0.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverb.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RoomEcho.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tv {

namespace {

// Decides between card and loopback in Get. SDL's video must be up before it is asked for a
// window, and the window counts only if it holds the current GL context. A visible window on the
// "offscreen" or "dummy" driver still counts as none, since nobody sees it.
bool ShowsWindow() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// One effect send a source: world sounds feed the room's reverb and nothing else. Each send
// OpenAL readies costs its 256 voices ~0.4 MB.
constexpr ALCint kSends = 1;

template <class F>
F Proc(ALCdevice* device, const char* name) {
    // Null when the driver lacks the function, so callers check the result before use.
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

// The flag is shared by all messages: after the first warning of the run, any other text is
// dropped too.
void WarnOnce(const char* what) {
    static bool reported = false;
    if (!reported) Log::Warn("{}", what);
    reported = true;
}

}  // namespace

// Owns the OpenAL device and context. The destructor copes with a half-opened one, so the Open
// functions can simply drop it when Start fails.
struct AudioSystem::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool paused = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;
    std::unique_ptr<RoomEcho> echo;  // made when a room first asks for it: its reverb takes ~1 MB

    static std::unique_ptr<Device> OpenCard() {
        ALCdevice* dev = alcOpenDevice(nullptr);
        if (!dev) return nullptr;
        auto d = std::make_unique<Device>();
        d->device = dev;
        // Pausing is optional: without the extension both pointers stay null and SetPaused only
        // notes the state.
        if (alcIsExtensionPresent(dev, "ALC_SOFT_pause_device")) {
            d->pause = Proc<LPALCDEVICEPAUSESOFT>(dev, "alcDevicePauseSOFT");
            d->resume = Proc<LPALCDEVICERESUMESOFT>(dev, "alcDeviceResumeSOFT");
        }
        const ALCint attrs[] = {ALC_MAX_AUXILIARY_SENDS, kSends, 0};
        return d->Start(attrs) ? std::move(d) : nullptr;
    }

    static std::unique_ptr<Device> OpenLoopback() {
        // The loopback extension is asked of the null device, because no device exists yet at this
        // point.
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
        auto open = Proc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
        ALCdevice* dev = open ? open(nullptr) : nullptr;
        if (!dev) return nullptr;
        auto d = std::make_unique<Device>();
        d->device = dev;
        d->loopback = true;
        d->render = Proc<LPALCRENDERSAMPLESSOFT>(dev, "alcRenderSamplesSOFT");
        // A loopback device has no hardware format to adopt, so it is given here. Stereo floats
        // match the two floats a frame that Render allocates; another layout would break Render,
        // Record and levels.
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,
                                kFrequency,
                                ALC_HRTF_SOFT,
                                ALC_FALSE,
                                ALC_MAX_AUXILIARY_SENDS,
                                kSends,
                                0};
        return d->render && d->Start(attrs) ? std::move(d) : nullptr;
    }

    bool Start(const ALCint* attrs) {
        context = alcCreateContext(device, attrs);
        if (!context || !alcMakeContextCurrent(context)) return false;
        // With the rolloff of 1 that Voice::Set gives world voices, this model yields reference /
        // distance, the same curve as DistanceGain, so blended and fully placed voices fall off
        // alike.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alDopplerFactor(1.f);
        // Metres per second, so one engine unit is taken as a metre for doppler.
        alSpeedOfSound(343.3f);
        return true;
    }

    void SetPaused(bool p) {
        if (p == paused) return;
        paused = p;
        // A loopback needs no call: Animate stops rendering it while paused, which holds its
        // voices still.
        if (!loopback && pause && resume) p ? pause(device) : resume(device);
    }

    ~Device() {
        // The echo deletes its effect and slot through the current context, so it goes first; as a
        // plain member it would outlive the context. The context is then made non-current before
        // it is destroyed, and the device closes last.
        echo.reset();
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

// The ring holds 0.25 s * 48000 = 12000 stereo frames, 24000 floats, and starts silent.
AudioSystem::AudioSystem(Output output) : recent_(static_cast<size_t>(kLevelWindow * kFrequency) * 2, 0.f) {
    if (output == Output::Device) {
        device_ = Device::OpenCard();
        if (!device_) WarnOnce("No sound: no audio device opens; the mix is rendered without one");
    }
    if (!device_) device_ = Device::OpenLoopback();
    if (!device_) Log::Error("No sound: OpenAL's loopback device does not open");
}

AudioSystem::~AudioSystem() {
    // Sources let go before the buffers are deleted, because OpenAL refuses to delete a buffer
    // still attached to a voice. They may outlive the system, hence the cleared back pointer.
    // device_ is destroyed after this body, so the context is still there for these calls.
    for (AudioSource* s : sources_) {
        s->Release();
        s->system_ = nullptr;
    }
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
}

AudioSystem* AudioSystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem& AudioSystem::Get() {
    if (AudioSystem* sys = Find()) return *sys;
    // Needs a current engine: Find also returns null when there is none, and this line
    // dereferences it.
    return *Engine::Current()->AddSystem(
        std::make_unique<AudioSystem>(ShowsWindow() ? Output::Device : Output::Loopback));
}

AudioSystem::Output AudioSystem::output() const {
    // Also says Loopback when no device opened at all.
    return device_ && !device_->loopback ? Output::Device : Output::Loopback;
}

size_t AudioSystem::voiceCount() const {
    size_t n = 0;
    for (const AudioSource* s : sources_) n += (s->voice_ ? 1 : 0) + s->shots_.size();
    return n;
}

// The list holds raw pointers and checks for no duplicates: a source attaches once and must detach
// before it dies, or Animate would call through a dangling pointer.
void AudioSystem::Attach(AudioSource& s) {
    s.system_ = this;
    sources_.push_back(&s);
}

void AudioSystem::Detach(AudioSource& s) {
    s.Release();
    std::erase(sources_, &s);
    s.system_ = nullptr;
}

unsigned AudioSystem::BufferOf(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || !device_) return 0;
    if (clip->made()) {
        Log::Error("Audio clip '{}' is made as it plays and only streams; it is not played whole",
                   clip->name());
        return 0;
    }
    auto it = buffers_.find(clip.get());
    // The key is only an address, which a new clip can reuse after the old one is freed. Comparing
    // the weak pointer's clip proves the buffer belongs to this one.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
    SweepBuffers();
    ALuint b = 0;
    // Clears any earlier error, which would otherwise be taken for a failed upload below.
    alGetError();
    alGenBuffers(1, &b);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // 16-bit samples: 48000 stereo frames make 48000 * 2 * 2 = 192000 bytes.
    const size_t bytes =
        static_cast<size_t>(clip->samples()) * static_cast<size_t>(clip->channels()) * sizeof(int16_t);
    alBufferData(b, format, clip->pcm(), static_cast<ALsizei>(bytes), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio clip '{}' could not be handed to OpenAL", clip->name());
        alDeleteBuffers(1, &b);
        return 0;
    }
    buffers_[clip.get()] = {clip, b};
    return b;
}

void AudioSystem::SweepBuffers() {
    // A buffer whose clip is gone is freed once no voice holds it any more.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alGetError();
            alDeleteBuffers(1, &it->second.buffer);
            // OpenAL reports an error for a buffer that a voice still holds; the entry then stays
            // and the next sweep tries again.
            if (alGetError() == AL_NO_ERROR) {
                it = buffers_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void AudioSystem::FollowListener(float dt) {
    Camera* camera = Camera::main();
    AudioListener* listener = camera ? camera->GetComponent<AudioListener>() : nullptr;
    // A main camera without ears gets them here; only without a main camera does another active
    // listener serve.
    if (camera && !listener) listener = camera->gameObject()->AddComponent<AudioListener>();
    if (!listener) listener = AudioListener::active();
    ListenerPose pose;
    if (listener) {
        const Transform& t = *listener->transform();
        pose.position = t.position();
        pose.forward = t.forward();
        pose.up = t.up();
        // Speed comes from the move since the last frame: 0.5 units in 0.02 s gives 25 units/s. It
        // stays zero on the first frame with a listener, where the jump from the default pose
        // would be heard as a doppler shift.
        if (earsPlaced_ && dt > 0) pose.velocity = (pose.position - ears_.position) / dt;
    }
    ears_ = pose;
    earsPlaced_ = listener != nullptr;
    // OpenAL looks along -z, so z is negated in position, velocity and both orientation vectors
    // alike.
    alListener3f(AL_POSITION, pose.position.x, pose.position.y, -pose.position.z);
    alListener3f(AL_VELOCITY, pose.velocity.x, pose.velocity.y, -pose.velocity.z);
    const ALfloat orientation[] = {pose.forward.x, pose.forward.y, -pose.forward.z,
                                   pose.up.x,      pose.up.y,      -pose.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, AudioListener::volume());
}

const RoomEcho* AudioSystem::Echo() const {
    if (!device_) return nullptr;
    // A failed setup is kept as well, so it is not tried again on each call.
    if (!device_->echo) device_->echo = std::make_unique<RoomEcho>(device_->device);
    return device_->echo->available() ? device_->echo.get() : nullptr;
}

unsigned AudioSystem::RoomSend() {
    // Asked first, so that a scene without a reverb does not pay for the echo here.
    if (!AudioReverb::active()) return 0;
    const RoomEcho* echo = Echo();
    return echo ? echo->slot() : 0;
}

bool AudioSystem::hasRoomEcho() const { return Echo() != nullptr; }

// Appends to the ring, overwriting the oldest frames; null `frames` writes silence. recentAt_
// counts stereo frames, not floats, and goes from 11999 back to 0.
void AudioSystem::Record(const float* frames, int count) {
    const size_t ring = recent_.size() / 2;
    for (int i = 0; i < count; ++i) {
        recent_[2 * recentAt_] = frames ? frames[2 * i] : 0.f;
        recent_[2 * recentAt_ + 1] = frames ? frames[2 * i + 1] : 0.f;
        recentAt_ = (recentAt_ + 1) % ring;
    }
}

AudioSystem::Levels AudioSystem::levels() const {
    if (output() == Output::Device) return {};
    double l = 0, r = 0;
    const size_t n = recent_.size() / 2;
    // The ring's order does not matter to a sum of squares. A channel at a steady 0.5 for half the
    // window and silent for the rest gives sqrt(0.125), about 0.35.
    for (size_t i = 0; i < n; ++i) {
        l += recent_[2 * i] * recent_[2 * i];
        r += recent_[2 * i + 1] * recent_[2 * i + 1];
    }
    return {static_cast<float>(std::sqrt(l / static_cast<double>(n))),
            static_cast<float>(std::sqrt(r / static_cast<double>(n)))};
}

bool AudioSystem::Render(std::vector<float>& out, int frames) {
    // On failure `out` is left untouched.
    if (!device_ || !device_->loopback || frames <= 0) return false;
    out.resize(static_cast<size_t>(frames) * 2);
    device_->render(device_->device, out.data(), frames);
    return true;
}

void AudioSystem::Animate(float dt) {
    if (!device_) return;
    const bool paused = AudioListener::pause();
    device_->SetPaused(paused);
    FollowListener(dt);
    const bool loopback = device_->loopback;
    int frames = 0;
    if (loopback && !paused && dt > 0) {
        // Game time rarely makes a whole number of frames, so the fraction carries over: at 801.6
        // frames a step, the first step renders 801 and keeps 0.6, the next has 802.2 and renders
        // 802. Without it the sound would drift behind game time.
        owed_ += static_cast<double>(dt) * kFrequency;
        frames = static_cast<int>(owed_);
        owed_ -= frames;
    }
    // What a stream must hold: this frame's mix on the loopback; on a card, enough to ride
    // out a slow frame, since OpenAL's thread plays on while the frame runs.
    // The loopback's margin keeps more queued than OpenAL's resampler reads ahead.
    const float lead = loopback ? static_cast<float>(frames) / kFrequency + 0.05f : 0.25f;
    // Sources push before the mix so that this frame's changes are in it. The list must not grow
    // or shrink during this loop or the last one, as that invalidates their iterators.
    for (AudioSource* s : sources_) s->Push(*this, ears_, dt, lead);
    if (loopback) {
        if (frames > 0) {
            Render(mix_, frames);
            Record(mix_.data(), frames);
        } else if (paused && dt > 0) {
            // Nothing is rendered while paused, so silence is recorded instead and the levels sink
            // to 0 within the window's 0.25 s.
            Record(nullptr, static_cast<int>(dt * kFrequency));
        }
    }
    for (AudioSource* s : sources_) s->Pull();
}

}  // namespace tv
