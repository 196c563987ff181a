#pragma once
// The ears of the scene, and the master controls of all sound in the app.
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
};

}  // namespace tv
