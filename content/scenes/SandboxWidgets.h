#pragma once

namespace tv {

// Adds to the active scene a canvas with a panel holding one widget of each kind, wired to
// labels that show what they report (see the SandboxUi scene).
void BuildSandboxWidgets();

}  // namespace tv
