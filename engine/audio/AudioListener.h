#pragma once
// The ears of the scene, and the master controls of all sound in the app. The audio system keeps
// one on the main camera; sounds are heard from where that object is and the way it faces.
#include "engine/core/Component.h"

namespace tv {

class AudioListener : public Component {
public:
    // Master volume 0..1 over every source; 0 silences everything. Starts at 1 each app run.
    static float volume();
    static void SetVolume(float v);
    // While paused nothing sounds and no source moves on.
    static bool pause();
    static void SetPause(bool p);

    // The listener enabled last, while no main camera carries one; null when there is none.
    static AudioListener* active();

    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;
    // "left", "right": the mix's levels (AudioSystem::levels).
    void VisitFields(FieldVisitor& v) const override;
};

}  // namespace tv
