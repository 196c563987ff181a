/*
 * Supplies the GLSL text of four programs, mesh, shadow, sky and UI, as pairs of vertex and
 * fragment sources. None carries a #version line, so the caller puts VersionLine first, before the
 * defines that the mesh sources begin with. Both mesh stages must get the same defines, since the
 * values passed between them are declared under the same #ifdefs. The attribute locations and
 * uniform names written here are the contract with the code that binds buffers and sets uniforms.
 */
#include "engine/render/GlShaders.h"

#include "engine/render/RenderBackend.h"

namespace tv::glsl {

// GLSL allows only comments and white space before #version, and the line break ends the directive
// so that the source can follow directly.
const char* VersionLine(bool es) { return es ? "#version 300 es\n" : "#version 330 core\n"; }

// The sun's light and fog are worked out per vertex: the world is flat-shaded low-poly, so
// per-pixel sunlight would look the same and cost far more on a phone. Per pixel are only the
// sun's shadow, looked up where the vertex is sunlit, and the few spot and point lights near.
std::string MeshVertex(const std::string& defines) {
    // vFogKeep is the share of the surface's own colour that survives the fog. Linear fog from 100
    // to 300 keeps (300 - 150) / 200 = 0.75 at distance 150; the 0.0001 avoids a division by zero
    // when start equals end. The mode is a float, hence the comparisons half-way between its
    // values. vShadowPos, vWorld and vNormal are written only inside LIGHTING, so SHADOWS and
    // LOCAL_LIGHTS need it defined too. The shadow position is not divided by w, which suits an
    // orthographic sun matrix only.
    return defines + R"(precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec3 uTowardSun;
uniform vec3 uEye;
uniform mat4 uShadowMatrix;
// x: mode (0 off, 1 linear, 2 exp, 3 exp2), y: density, z: start, w: end
uniform vec4 uFog;
out vec2 vUv;
out vec4 vColor;
#ifdef LIGHTING
// How squarely the sun falls on the vertex; the colours are the fragment's uniforms, so that a
// software rasteriser sets up (and stores per binned triangle) fewer varyings.
out float vSunFacing;
#endif
#ifdef SHADOWS
out vec3 vShadowPos;
#endif
#ifdef LOCAL_LIGHTS
out vec3 vWorld;
out vec3 vNormal;
#endif
out float vFogKeep;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
#ifdef LIGHTING
    vec3 n = normalize(uNormalMatrix * aNormal);
#ifdef LOCAL_LIGHTS
    vWorld = world.xyz;
    vNormal = n;
#endif
    vSunFacing = max(dot(n, uTowardSun), 0.0);
#ifdef SHADOWS
    // A little off the surface along its normal, so that a face does not shadow itself.
    vShadowPos = (uShadowMatrix * vec4(world.xyz + n * 0.1, 1.0)).xyz * 0.5 + 0.5;
#endif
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
    // The array size comes from kMaxLocalLights, which uLightCount must not exceed. With a reach
    // of 10, a light at distance 5 falls to 0.5 * 0.5 = 0.25. An outer cone cosine of -1 skips the
    // cone, as for a point light; otherwise it must be below the inner one, or smoothstep is
    // undefined. The shadow fades over the outer fifth of the map: at p.x = 0.95 edge.x is 0.9, so
    // half the shadow is left. Fog is mixed in after the light, and neither changes alpha.
    return defines + "#define MAX_LOCAL_LIGHTS " + std::to_string(kMaxLocalLights) + "\n" +
           R"(precision mediump float;
in vec2 vUv;
in vec4 vColor;
#ifdef LIGHTING
in float vSunFacing;
#endif
#ifdef SHADOWS
in highp vec3 vShadowPos;
#endif
#ifdef LOCAL_LIGHTS
in highp vec3 vWorld;
in vec3 vNormal;
#endif
in float vFogKeep;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uFogColor;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
// One filtered look: the sampler compares the 2 x 2 texels round the point and blends the
// results (percentage-closer filtering), a soft edge a texel wide; more looks cost a phone (and
// llvmpipe) too much. Fading out towards the border of the shadowed square.
float SunLight() {
    highp vec3 p = vShadowPos;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = texture(uShadowMap, p);
    vec2 edge = abs(p.xy - 0.5) * 2.0;
    return mix(lit, 1.0, smoothstep(0.8, 1.0, max(edge.x, edge.y)));
}
#endif
#ifdef LOCAL_LIGHTS
// Spot and point lights, per pixel (their pools are smaller than the faces they fall on): light
// falling off with the square of the distance to nothing at the reach, a spot's cone softening
// from its inner to its outer angle. xyz and w of each: position and reach, direction and
// outer cone cosine, colour and inner cone cosine.
uniform int uLightCount;
uniform highp vec4 uLightPosition[MAX_LOCAL_LIGHTS];
uniform vec4 uLightDirection[MAX_LOCAL_LIGHTS];
uniform vec4 uLightColor[MAX_LOCAL_LIGHTS];
vec3 LocalLight() {
    vec3 sum = vec3(0.0);
    vec3 n = normalize(vNormal);
    for (int i = 0; i < uLightCount; ++i) {
        highp vec3 to = uLightPosition[i].xyz - vWorld;
        highp float d = length(to);
        vec3 l = to / max(d, 0.0001);
        float fall = clamp(1.0 - d / uLightPosition[i].w, 0.0, 1.0);
        float cone = 1.0;
        if (uLightDirection[i].w > -1.0)
            cone = smoothstep(uLightDirection[i].w, uLightColor[i].w, dot(-l, uLightDirection[i].xyz));
        sum += uLightColor[i].rgb * (max(dot(n, l), 0.0) * fall * fall * cone);
    }
    return sum;
}
#endif
void main() {
    vec4 c = texture(uTexture, vUv) * vColor * uColor;
#ifdef LIGHTING
    vec3 sun = uSunColor * vSunFacing;
    vec3 light = uAmbient + sun;
#ifdef SHADOWS
    if (sun.r + sun.g + sun.b > 0.0) light = uAmbient + sun * SunLight();
#endif
#else
    vec3 light = vec3(1.0);
#endif
#ifdef LOCAL_LIGHTS
    light += LocalLight();
#endif
    c.rgb = mix(uFogColor, c.rgb * light, vFogKeep);
    fragColor = c;
}
)";
}

// Reads only the position, at the same location 0 as the mesh shader.
const char* ShadowVertex() {
    return R"(precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";
}

// Depth is written without any fragment output. No texture is sampled, so see-through texels cast
// a solid shadow.
const char* ShadowFragment() {
    return R"(precision mediump float;
void main() {}
)";
}

// Needs no vertex attributes: IDs 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that
// covers the screen. Its depth is exactly 1, so a depth test against a buffer cleared to 1 must
// let equal values pass. Subtracting the near point from the far one cancels the eye's position
// and leaves the view direction.
const char* SkyVertex() {
    return R"(precision highp float;
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
}
)";
}

// From the horizon's colour (the fog's) up to the zenith's, the sun's disc and glow, and at
// night stars: a few cells of a fine grid of directions light up, fading towards the horizon.
const char* SkyFragment() {
    // The square root makes the zenith colour come in quickly: at up = 0.25 it is already half the
    // mix. The sun's disc is full within about 1.4 degrees of its centre and gone at 2. Stars
    // depend on the direction alone, so they stay put as the camera moves; the hash needs highp,
    // as its large factor would leave no usable fraction in mediump.
    return R"(precision mediump float;
in highp vec3 vDirection;
uniform vec3 uFogColor;
uniform vec3 uZenith;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform float uStars;
layout(location = 0) out vec4 fragColor;
void main() {
    highp vec3 d = normalize(vDirection);
    float up = max(d.y, 0.0);
    vec3 c = mix(uFogColor, uZenith, sqrt(up));
    highp float s = max(dot(d, uTowardSun), 0.0);
    c += uSunColor * (smoothstep(0.9994, 0.9997, s) * 2.0 + pow(s, 24.0) * 0.4 + pow(s, 4.0) * 0.08);
    if (uStars > 0.0) {
        highp vec3 cell = floor(d * 260.0);
        highp float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        c += vec3(smoothstep(0.9965, 1.0, h) * uStars * smoothstep(0.02, 0.3, up));
    }
    fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";
}

// Maps (0, 0) to the lower left corner and uSize to the upper right: with 1280 x 720, (640, 180)
// becomes (0, -0.5). All quads share one depth, so their order comes from drawing order.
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

// The texture always multiplies the colour, so a plain quad needs a white one bound.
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
