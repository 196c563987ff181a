#pragma once
// A room's echo: while one is enabled in the loaded scenes, every sound heard from the world
// (spatialBlend above 0) rings as in a parking garage; the interface and music stay dry. Uses
// OpenAL's EFX reverb where the device has it; without it nothing changes.
#include "engine/core/Component.h"

namespace tv {

class AudioReverb : public Component {
public:
    ~AudioReverb() override;
    // The reverb enabled last; null when there is none.
    static AudioReverb* active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tv
