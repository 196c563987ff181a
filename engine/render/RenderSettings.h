#pragma once
// The look of the scene around the objects: ambient light, fog and the sky colour that cameras
// clearing to the sky use. Scenes set these when they build (a night scene is just darker
// values); they go back to the defaults when a scene unloads.
#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"

namespace tv {

struct RenderSettings {
    Color ambientLight{0.35f, 0.38f, 0.45f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.6f, 0.7f, 0.8f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0, fogEndDistance = 300;
    Color skyColor{0.53f, 0.72f, 0.9f, 1};
    // Cameras clearing to the sky draw a dome over it: from the fog's colour at the horizon to
    // `skyColor` overhead, with the sun's glow and stars this bright (0: none).
    bool skyDome = false;
    float stars = 0;

    // The settings in effect.
    static RenderSettings& Current();
    static void Reset();
};

}  // namespace tv
