/*
 * Builds the drift meter's widgets under a canvas and hands them to one DriftPoint component
 * through its fields. The points, bar and multiplier start hidden, while the panel with the total
 * is left showing. The widgets have to exist before the component's parts are walked and switched
 * off, so that loop follows their creation.
 */
#include "content/scenes/maps/DriftMeter.h"

#include "content/scenes/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "game/challenges/DriftPoint.h"

namespace maps {

using namespace tv;
namespace mw = menu_widgets;

void BuildDriftMeter(GameObject* canvas) {
    // Below the notification band, clear of the buttons at the top corners.
    constexpr float kMeterTop = -176, kBarWidth = 340, kBarHeight = 18;
    // The component sits on this holder, which is left active; only the parts are switched off, so
    // hiding them does not switch off DriftPoint's own object.
    GameObject* meter = mw::FullScreen("DriftPoint", canvas);
    auto* drift = meter->AddComponent<DriftPoint>();

    drift->pointText = mw::Label("PointText", meter, "0", 44, TextAnchor::MiddleCenter, mw::kTop,
                                 {-30, kMeterTop}, {300, 56});
    drift->pointText->gameObject()->AddComponent<Shadow>()->effectDistance = {2, -2};

    GameObject* bar =
        mw::Widget("DriftSlider", meter, mw::kTop, {-30, kMeterTop - 62}, {kBarWidth, kBarHeight});
    auto* slider = bar->AddComponent<Slider>();
    // The slider serves as a gauge, so the player cannot drag it.
    slider->interactable = false;
    slider->maxValue = DriftPoint::kBarTop;
    drift->DriftSlider = slider;
    drift->BackGround = UiBuild::Panel("BackGround", bar->transform(), mw::kCentre, {0, 0},
                                       {kBarWidth, kBarHeight}, {0.05f, 0.06f, 0.08f, 1});
    drift->BackGround->rectTransform()->Stretch();
    drift->Fill =
        UiBuild::Panel("Fill", bar->transform(), mw::kCentre, {0, 0}, {kBarWidth, kBarHeight}, mw::kAccent);
    drift->Fill->rectTransform()->Stretch();
    slider->fillRect = drift->Fill->rectTransform();

    // The bar is centred at x = -30 and ends at 140; the badge is centred at 192 and 84 wide, so
    // it starts at 150, a gap of 10.
    const Vector2 badge{kBarWidth / 2 + 22, kMeterTop - 44};
    drift->MultiplyPanel =
        mw::Panel("MultiplyPanel", meter, mw::kTop, badge, {84, 54}, {1, 1, 1, DriftPoint::kPanelAlpha});
    drift->multiplyText =
        mw::Label("MultiplyText", meter, "x1", 30, TextAnchor::MiddleCenter, mw::kTop, badge, {84, 54});
    drift->multiplyText->gameObject()->AddComponent<Shadow>()->effectDistance = {2, -2};
    // Needs the fields above filled in, since each part is used without a null check.
    for (Graphic* part : drift->Parts()) {
        part->raycastTarget = false;
        part->gameObject()->SetActive(false);
    }

    // Not among the parts hidden above, so it turns off its own raycasts.
    Image* total = mw::Panel("TotalPoint", meter, mw::kTopLeft, {20, -96}, {220, 44});
    total->raycastTarget = false;
    mw::Label("TotalPointCaption", total->gameObject(), "DRIFT", 18, TextAnchor::MiddleLeft, mw::kLeft,
              {12, 0}, {80, 40});
    drift->totalPointText = mw::Label("TotalPointText", total->gameObject(), "0", 24, TextAnchor::MiddleRight,
                                      mw::kRight, {-12, 0}, {130, 40});
}

}  // namespace maps
