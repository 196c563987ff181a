#pragma once
// The background music's component on the persistent object "AudioSource": one per process.
// The first one created keeps its object across scene loads; a later one (a scene that brings
// its own music object) destroys its object, so the song that plays goes on undisturbed. The
// object's audio source is the one the phone's music player plays its songs on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramWide.h"

namespace tv {
class AudioSource;
}

class MainMusic : public tv::Component {
public:
    static inline tv::ProgramWide<tv::Ref<MainMusic>> _instance;

    // The music object of the process with its MainMusic and audio source: made the first time,
    // found afterwards (the object may already carry the ad scheduler).
    static tv::GameObject* Music();
    // The music's audio source; made with the object when there is none yet.
    static tv::AudioSource* Source();

    void Awake() override;
};
