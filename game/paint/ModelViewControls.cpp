/*
 * Turns touches into a pitch, a yaw and a wanted distance, and places the viewing rig from them in
 * LateUpdate. Turn and Zoom change only these targets; LateUpdate limits them, turns the pivot at
 * once and eases the camera after it, so the camera goes on moving after the fingers lift.
 */
#include "game/paint/ModelViewControls.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/paint/TexturePainter.h"

#include <algorithm>

using namespace tv;

// Starting at the wanted distance keeps the view from easing out from 0.
void ModelViewControls::Start() { currentDistance = std::clamp(desiredDistance, minDistance, maxDistance); }

void ModelViewControls::Turn() {
    const Touch t = Input::GetTouch(0);
    // The left fifth of the screen holds the painting tools; touches there never turn the view.
    if (t.position.x <= static_cast<float>(Screen::width() / 5)) return;
    // While a paint stroke is being drawn the painter holds the view still.
    if (!TexturePainter::isUseableCameraOrbit) return;
    const float dt = t.deltaTime;
    if (t.phase != TouchPhase::Moved || dt <= 0) return;
    // The drag is a share of the screen divided by time, so a speed: at sensitivity 1, a tenth of
    // the width in 0.02 s turns the yaw by 5 degrees.
    yDeg -= sensitivity * (t.deltaPosition.y / static_cast<float>(Screen::height())) / dt;
    xDeg += sensitivity * (t.deltaPosition.x / static_cast<float>(Screen::width())) / dt;
}

void ModelViewControls::Zoom() {
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    if (a.phase != TouchPhase::Moved || b.phase != TouchPhase::Moved) return;
    const float d = glm::distance(a.position, b.position) / static_cast<float>(Screen::width());
    // A narrower pinch than last time moves the camera out, a wider one brings it in.
    if (lastDistance > d)
        desiredDistance += d * zoomSensitivity;
    else
        desiredDistance -= d * zoomSensitivity;
    lastDistance = d;
}

void ModelViewControls::LateUpdate() {
    if (!targetObject) return;
    if (Input::touchCount() == 1)
        Turn();
    else if (Input::touchCount() >= 2)
        Zoom();

    if (yDeg < -360) yDeg += 360;
    if (yDeg > 360) yDeg -= 360;
    yDeg = std::clamp(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    Transform* pivot = targetObject->transform();
    desiredRotation = Euler(yDeg, xDeg, 0);
    currentRotation = pivot->rotation();
    // This eased rotation only places the camera; the pivot itself takes the wanted rotation in
    // full.
    rotation = glm::slerp(currentRotation, desiredRotation, 0.05f);
    pivot->SetRotation(desiredRotation);

    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    // A twentieth of the gap closes each frame: going from 7 to 10, the first step is 0.15.
    currentDistance += (desiredDistance - currentDistance) * 0.05f;

    position = pivot->position() - (rotation * Vec3::forward) * currentDistance;
    if (camObject) {
        Transform* cam = camObject->transform();
        cam->SetPosition(glm::mix(cam->position(), position, 0.1f));
        // Aiming from where the camera really is, not from the point it is heading for, keeps the
        // pivot centred while the camera lags.
        cam->SetRotation(LookRotation(pivot->position() - cam->position()));
    }
}

void ModelViewControls::VisitFields(FieldVisitor& v) const {
    v.Field("xDeg", xDeg);
    v.Field("yDeg", yDeg);
    v.Field("currentDistance", currentDistance);
    v.Field("desiredDistance", desiredDistance);
}
