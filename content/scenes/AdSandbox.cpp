// A room for the ads: the gold video offered on screen and the gold balance it pays into.
#include "content/scenes/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/ads/Admob_Button.h"
#include "game/paint/PaintCar.h"
#include "game/profile/ProfileKeys.h"

namespace {

using namespace menu_widgets;

void Build(tv::Scene&) {
    tv::GameObject* camera = tv::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<tv::Camera>();
    tv::GameObject* canvas = MakeCanvas();
    AddNotificationLine(canvas);
    AddBalance(canvas, "PMoney", ProfileKeys::PMoney, {-16, -16}, kGold);
    auto* ads = canvas->AddComponent<Admob_Button>();
    ads->carPaint = canvas->AddComponent<PaintCar>();  // the gold video pays through its gold control
    AddGoldVideo(canvas, ads);
}

const bool registered = [] {
    tv::Engine::RegisterScene("AdSandbox", Build);
    return true;
}();

}  // namespace
