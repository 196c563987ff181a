#pragma once
// The GLSL of the GL back end. Each source is valid GLSL 3.30 core and GLSL ES 3.00 once a
// #version line is put in front of it (see VersionLine).
#include <array>
#include <string>

namespace tv::glsl {

// The #version line for the running context: desktop core or ES.
const char* VersionLine(bool es);

// The mesh shader's variants: lit (the sun, ambient light and fog), lit with the sun's shadow,
// with spot and point lights, or with both; unlit with fog; emissive (neither). A draw takes
// the cheapest that shows it right: a pixel pays for a shadow lookup or a light loop only where
// its part may have them.
inline constexpr const char* kLit = "#define LIGHTING\n#define FOG\n";
inline constexpr const char* kLitShadowed = "#define LIGHTING\n#define SHADOWS\n#define FOG\n";
inline constexpr const char* kLitLocal = "#define LIGHTING\n#define LOCAL_LIGHTS\n#define FOG\n";
inline constexpr const char* kLitShadowedLocal =
    "#define LIGHTING\n#define SHADOWS\n#define LOCAL_LIGHTS\n#define FOG\n";
inline constexpr const char* kUnlit = "#define FOG\n";
inline constexpr const char* kEmissive = "";
// The lit ones by shadowed (1) + with local lights (2).
inline constexpr std::array<const char*, 4> kLitVariants{kLit, kLitShadowed, kLitLocal, kLitShadowedLocal};
inline constexpr std::array<const char*, 6> kMeshVariants{kLit,   kLitShadowed, kLitLocal, kLitShadowedLocal,
                                                          kUnlit, kEmissive};

// The mesh shader. `defines` picks the variant.
std::string MeshVertex(const std::string& defines);
std::string MeshFragment(const std::string& defines);
// Depth only, for the sun's shadow map.
const char* ShadowVertex();
const char* ShadowFragment();
// The sky dome: one triangle over the screen on the far plane.
const char* SkyVertex();
const char* SkyFragment();
// Screen-space quads of the UI.
const char* UiVertex();
const char* UiFragment();

}  // namespace tv::glsl
