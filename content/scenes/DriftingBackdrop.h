#pragma once
// The menus' backdrop "BackGround": a full-screen gradient behind the canvas's widgets whose
// colours drift slowly (BackGroundEffect), dimmed so white texts stay readable over any colour.
namespace tv {
class Camera;
class GameObject;
}  // namespace tv

void AddDriftingBackdrop(tv::GameObject* canvas);
// The backdrop behind a 3D stage: on a canvas of its own drawn behind the world, with `camera`
// clearing only depth, so the backdrop shows wherever the stage leaves the view open.
void AddDriftingBackdropBehind(tv::Camera& camera);
