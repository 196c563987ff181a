#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tv {

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::Layout(const UiRect& parent, const UiMatrix& parentToScreen) {
    const Vector2 parentSize = parent.size();
    const Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    const Vector2 anchorLo = parent.min + anchorMin * parentSize;
    const Vector2 anchorHi = parent.min + anchorMax * parentSize;
    const Vector2 pivotAt = glm::mix(anchorLo, anchorHi, pivot) + anchoredPosition;
    rect_ = {-pivot * size, (Vector2{1, 1} - pivot) * size};

    // The widget's axes turned by its rotation and seen flat on the screen, then scaled.
    const Transform* t = transform();
    const Quaternion q = t->localRotation();
    const Vector3 s = t->localScale();
    const Vector3 x = q * Vector3{s.x, 0, 0}, y = q * Vector3{0, s.y, 0};
    // Columns: x axis, y axis, origin.
    const UiMatrix local(glm::vec3(x.x, x.y, 0), glm::vec3(y.x, y.y, 0), glm::vec3(pivotAt, 1));
    toScreen_ = parentToScreen * local;
}

std::array<Vector2, 4> RectTransform::screenCorners() const {
    auto c = rect_.corners();
    for (auto& p : c) p = Apply(toScreen_, p);
    return c;
}

Vector2 RectTransform::screenCenter() const { return Apply(toScreen_, rect_.center()); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Vector2 p = ScreenToLocal(screen);
    return p.x >= rect_.min.x && p.x <= rect_.max.x && p.y >= rect_.min.y && p.y <= rect_.max.y;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    // A widget scaled to nothing has no inverse; nothing lies inside it.
    if (std::abs(glm::determinant(toScreen_)) < 1e-12f) return rect_.min - Vector2{1, 1};
    return Apply(glm::inverse(toScreen_), screen);
}

}  // namespace tv
