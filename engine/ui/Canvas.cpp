/*
 * Derives the canvas scale from the screen size and keeps canvases registered with the UI system
 * from Awake to OnDestroy.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Screen.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace tv {

float Canvas::scaleFactor() {
    const float s = std::min(static_cast<float>(Screen::width()) / kReferenceWidth,
                             static_cast<float>(Screen::height()) / kReferenceHeight);
    return std::max(s, 1e-3f);  // a screen of no size still maps points somewhere
}

// A 1920×1440 screen has the factor min(1.5, 2) = 1.5, so the rect is 1280×960 units.
UiRect Canvas::rect() {
    const float s = scaleFactor();
    return {{0, 0}, {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s}};
}

void Canvas::Awake() {
    if (auto* ui = UiSystem::Get()) ui->Add(*this);
}

void Canvas::OnDestroy() {
    if (auto* ui = UiSystem::Get()) ui->Remove(*this);
}

}  // namespace tv
