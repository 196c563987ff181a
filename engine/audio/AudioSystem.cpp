#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace tv {

namespace {
// 1024 frames (21 ms) a buffer: short enough for a click to feel instant, long enough that
// the device thread wakes rarely.
constexpr int kBufferFrames = 1024;

bool ShowsWindow() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}
}  // namespace

struct AudioSystem::Device {
    SDL_AudioDeviceID id = 0;

    static void Fill(void* user, Uint8* stream, int bytes) {
        auto& sys = *static_cast<AudioSystem*>(user);
        std::span<float> out(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
        std::lock_guard lock(sys.mutex_);
        sys.mixer_.Mix(out);
    }

    // Null when no device opens; the reason is logged once per run of the program.
    static std::unique_ptr<Device> Open(AudioSystem& sys) {
        static bool reported = false;
        auto fail = [](const char* what) {
            if (!reported) Log::Warn("No sound: {}: {}", what, SDL_GetError());
            reported = true;
            return nullptr;
        };
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio start-up failed");
        SDL_AudioSpec want{};
        want.freq = Mixer::kFrequency;
        want.format = AUDIO_F32SYS;
        want.channels = Mixer::kChannels;
        want.samples = kBufferFrames;
        want.callback = &Device::Fill;
        want.userdata = &sys;
        SDL_AudioSpec have{};
        auto d = std::make_unique<Device>();
        d->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the card wants
        if (d->id == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return fail("no audio device");
        }
        SDL_PauseAudioDevice(d->id, 0);
        return d;
    }

    ~Device() {
        SDL_CloseAudioDevice(id);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

AudioSystem::AudioSystem(Output output) {
    PullMaster();
    if (output == Output::Device) device_ = Device::Open(*this);
}

AudioSystem::~AudioSystem() {
    device_.reset();
    for (AudioSource* s : sources_) s->system_ = nullptr;
}

AudioSystem& AudioSystem::Get() {
    Engine& engine = *Engine::Current();
    if (auto* sys = engine.GetSystem<AudioSystem>()) return *sys;
    return *engine.AddSystem(std::make_unique<AudioSystem>(ShowsWindow() ? Output::Device : Output::None));
}

size_t AudioSystem::voiceCount() {
    std::lock_guard lock(mutex_);
    return mixer_.voiceCount();
}

void AudioSystem::PullMaster() {
    mixer_.masterVolume = AudioListener::volume();
    mixer_.paused = AudioListener::pause();
}

void AudioSystem::Attach(AudioSource& s) {
    std::lock_guard lock(mutex_);
    s.system_ = this;
    s.voice_ = mixer_.Add();
    sources_.push_back(&s);
}

void AudioSystem::Detach(AudioSource& s) {
    std::lock_guard lock(mutex_);
    s.Release(mixer_);
    std::erase(sources_, &s);
    s.system_ = nullptr;
}

void AudioSystem::Animate(float dt) {
    std::lock_guard lock(mutex_);
    PullMaster();
    for (AudioSource* s : sources_) s->Sync(mixer_);
    if (device_) return;
    mixer_.Advance(dt);
    for (AudioSource* s : sources_) s->Sync(mixer_);
}

}  // namespace tv
