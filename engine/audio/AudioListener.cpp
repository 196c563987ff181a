#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioLevels.h"
#include "engine/core/ProgramWide.h"

namespace tv {

namespace {
ProgramWide<float> masterVolume{1.f};
ProgramWide<bool> masterPause{false};
}  // namespace

float AudioListener::volume() { return masterVolume; }
void AudioListener::SetVolume(float v) { masterVolume = ClampLevel(v, 1.f); }
bool AudioListener::pause() { return masterPause; }
void AudioListener::SetPause(bool p) { masterPause = p; }

}  // namespace tv
