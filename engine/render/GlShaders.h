#pragma once
// The GLSL of the GL back end. Each source is valid GLSL 3.30 core and GLSL ES 3.00 once a
// #version line is put in front of it (see VersionLine).
#include <string>

namespace tv::glsl {

// The #version line for the running context: desktop core or ES.
const char* VersionLine(bool es);

// The mesh shader. `defines` picks the variant ("#define LIGHTING\n#define FOG\n" for Lit).
std::string MeshVertex(const std::string& defines);
std::string MeshFragment(const std::string& defines);
// Screen-space quads of the UI.
const char* UiVertex();
const char* UiFragment();

}  // namespace tv::glsl
