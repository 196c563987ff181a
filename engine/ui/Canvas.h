#pragma once
// The root of a widget tree. Widgets are laid out in a reference canvas of 1280×720 units scaled
// so that the whole reference area fits the screen: one unit is min(width / 1280, height / 720)
// pixels. A screen of another shape gives extra room across (or up); widgets anchored to the
// sides stay on the sides. A canvas inside another is laid out and drawn as part of its parent's tree.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace tv {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

    // Canvases with a higher sort order draw later, over the others, and receive touches first.
    int sortOrder = 0;
    // Drawn before the cameras, behind the 3D view (a backdrop behind a stage): it shows where a
    // camera that clears only depth draws nothing. Such canvases draw first and receive touches last.
    bool behindWorld = false;

    // Screen pixels per canvas unit.
    static float scaleFactor();
    // The canvas' rect in canvas units (origin bottom-left of the screen).
    static UiRect rect();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tv
