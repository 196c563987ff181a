#pragma once
#include "engine/math/Math.h"

namespace tv {

// Adds to the active scene a canvas with a panel holding one widget of each kind, wired to
// labels that show what they report (see the SandboxUi scene). `corner` (an anchor of the screen)
// and `scale` place a smaller panel over a 3D view; by default it fills the middle.
void BuildSandboxWidgets(Vector2 corner = {0.5f, 0.5f}, float scale = 1);

}  // namespace tv
