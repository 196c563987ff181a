/*
 * Lays a slowly drifting gradient across a whole canvas and, for a 3D stage, makes that canvas
 * itself, drawn behind the world, and keeps the camera from clearing the colours already there.
 */
#include "content/scenes/DriftingBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ambience/BackGroundEffect.h"

void AddDriftingBackdrop(tv::GameObject* canvas) {
    // Made first, so it draws under everything else on the canvas.
    auto* gradient = tv::UiBuild::Stretched("BackGround", canvas->transform())->AddComponent<tv::Gradient>();
    // The gradient fills the canvas, so as a touch target it would lie under every finger that
    // misses a widget.
    gradient->raycastTarget = false;
    gradient->color = {0.45f, 0.45f, 0.5f, 1};
    gradient->keys = {tv::Color{0.25f, 0.35f, 0.6f, 1}, tv::Color{0.2f, 0.25f, 0.4f, 1},
                      tv::Color{0.3f, 0.2f, 0.35f, 1}};
    gradient->gameObject()->AddComponent<BackGroundEffect>()->gradient = gradient;
}

void AddDriftingBackdropBehind(tv::Camera& camera) {
    tv::GameObject* canvas = tv::GameObject::Create("BackdropCanvas");
    canvas->AddComponent<tv::RectTransform>()->Stretch();
    canvas->AddComponent<tv::Canvas>()->behindWorld = true;
    AddDriftingBackdrop(canvas);
    camera.clearFlags = tv::CameraClearFlags::Depth;
}
