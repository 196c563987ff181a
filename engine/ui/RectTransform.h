#pragma once
// A widget's place in its parent's rectangle. The anchors (fractions of the parent's rect) give
// a reference point and, where they differ, stretch; the pivot (a fraction of the widget's own
// size) is the point placed at anchoredPosition from that reference, and the point the object's
// Transform rotation (about z) and localScale turn and scale the widget around.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace tv {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    // Fills the parent: anchors at the corners, no size change.
    void Stretch();
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // Lays the widget out in `parentRect` (the parent's own space) whose space maps to the
    // screen by `parentToScreen`.
    void Layout(const UiRect& parentRect, const UiMatrix& parentToScreen);

    // From the latest layout: the rect in the widget's own space (pivot at the origin), its map
    // to screen pixels, and the screen corners (counter-clockwise from bottom-left).
    const UiRect& rect() const { return rect_; }
    const UiMatrix& toScreen() const { return toScreen_; }
    std::array<Vector2, 4> screenCorners() const;
    Vector2 screenCenter() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen point in the widget's own space.
    Vector2 ScreenToLocal(Vector2 screen) const;

private:
    UiRect rect_;
    UiMatrix toScreen_{1.f};
};

}  // namespace tv
