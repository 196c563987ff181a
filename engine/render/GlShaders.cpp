#include "engine/render/GlShaders.h"

namespace tv::glsl {

const char* VersionLine(bool es) { return es ? "#version 300 es\n" : "#version 330 core\n"; }

// Lighting and fog are worked out per vertex: the world is flat-shaded low-poly, so per-pixel
// light would look the same and cost far more on a phone.
std::string MeshVertex(const std::string& defines) {
    return defines + R"(precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
// x: mode (0 off, 1 linear, 2 exp, 3 exp2), y: density, z: start, w: end
uniform vec4 uFog;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out float vFogKeep;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
#ifdef LIGHTING
    vec3 n = normalize(uNormalMatrix * aNormal);
    vLight = uAmbient + uSunColor * max(dot(n, uTowardSun), 0.0);
#else
    vLight = vec3(1.0);
#endif
    vFogKeep = 1.0;
#ifdef FOG
    float d = distance(world.xyz, uEye);
    if (uFog.x > 0.5 && uFog.x < 1.5) vFogKeep = (uFog.w - d) / max(uFog.w - uFog.z, 0.0001);
    else if (uFog.x > 1.5 && uFog.x < 2.5) vFogKeep = exp(-uFog.y * d);
    else if (uFog.x > 2.5) vFogKeep = exp(-(uFog.y * d) * (uFog.y * d));
    vFogKeep = clamp(vFogKeep, 0.0, 1.0);
#endif
}
)";
}

std::string MeshFragment(const std::string& defines) {
    return defines + R"(precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFogKeep;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor * uColor;
    c.rgb = mix(uFogColor, c.rgb * vLight, vFogKeep);
    fragColor = c;
}
)";
}

const char* UiVertex() {
    return R"(precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";
}

const char* UiFragment() {
    return R"(precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
}

}  // namespace tv::glsl
