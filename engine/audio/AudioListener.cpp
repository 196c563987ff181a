/*
 * Holds the app-wide volume and pause, and a shared list of enabled listeners. Enabling appends to
 * the list and disabling erases, so active gives the latest one still enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ProgramWide.h"

#include <algorithm>
#include <vector>

namespace tv {

namespace {
ProgramWide<float> masterVolume{1.f};
ProgramWide<bool> masterPause{false};
std::vector<AudioListener*> listeners;  // in the order they were enabled
}  // namespace

float AudioListener::volume() { return masterVolume; }
// 1.5 is held at 1; a negative or NaN value becomes 0.
void AudioListener::SetVolume(float v) { masterVolume = ClampLevel(v, 1.f); }
bool AudioListener::pause() { return masterPause; }
void AudioListener::SetPause(bool p) { masterPause = p; }

AudioListener* AudioListener::active() { return listeners.empty() ? nullptr : listeners.back(); }

// Erasing again after OnDisable does nothing; this keeps a dead pointer out of the list.
AudioListener::~AudioListener() { std::erase(listeners, this); }

void AudioListener::OnEnable() { listeners.push_back(this); }
void AudioListener::OnDisable() { std::erase(listeners, this); }

// The levels are those of the whole mix, so every listener shows the same.
void AudioListener::VisitFields(FieldVisitor& v) const {
    const AudioSystem* sys = AudioSystem::Find();
    const AudioSystem::Levels l = sys ? sys->levels() : AudioSystem::Levels{};
    v.Field("left", l.left);
    v.Field("right", l.right);
}

}  // namespace tv
