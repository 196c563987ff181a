#pragma once
// The menus' backdrop "BackGround": a full-screen gradient behind the canvas's widgets whose
// colours drift slowly (BackGroundEffect), dimmed so white texts stay readable over any colour.
namespace tv {
class GameObject;
}

void AddDriftingBackdrop(tv::GameObject* canvas);
