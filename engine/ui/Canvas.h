#pragma once
// The root of a widget tree. Widgets are laid out in a reference canvas of 1280×720 units
// scaled to the screen by matching its height: one unit is screenHeight / 720 pixels, so the
// vertical layout is the same on every screen and a wider (or narrower) screen gives more (or
// less) room across; widgets anchored to the sides stay on the sides.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace tv {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

    // Canvases with a higher sort order draw later, over the others, and receive touches first.
    int sortOrder = 0;

    // Screen pixels per canvas unit.
    static float scaleFactor();
    // The canvas' rect in canvas units (origin bottom-left of the screen).
    static UiRect rect();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tv
