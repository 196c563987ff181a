#include "game/ambience/LensCamera.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ambience/LensFlare.h"

#include <cmath>

namespace tv::test {
namespace {

TEST(LensCameraBrightness, TwoOverTheDistanceAndACentimetreAtTheCamera) {
    struct Case {
        float distance, brightness;
    } cases[] = {{4, 0.5f}, {2, 1}, {0.5f, 4}, {0, 200}, {-1, 200}, {std::nanf(""), 200}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LensCamera::Brightness(c.distance), c.brightness) << c.distance;
}

class Flares : public GameTest {};

TEST_F(Flares, AFlareFourMetresAheadShinesAtHalfOverItsLight) {
    if (!Engine::IsSceneRegistered("Empty")) Engine::RegisterScene("Empty", [](Scene&) {});
    app_->engine().LoadSceneNow("Empty");
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>();
    auto* lens = eye->AddComponent<LensCamera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    auto* ahead = GameObject::Create("Lamp")->AddComponent<LensFlare>();
    ahead->transform()->SetPosition({0, 0, 4});
    ahead->glow = UiBuild::Panel("Glow", canvas->transform(), {0, 0}, {0, 0}, {10, 10}, Color::White());
    auto* behind = GameObject::Create("Behind")->AddComponent<LensFlare>();
    behind->transform()->SetPosition({0, 0, -3});
    behind->glow = UiBuild::Panel("Glow2", canvas->transform(), {0, 0}, {0, 0}, {10, 10}, Color::White());
    lens->lf = {ahead, behind, nullptr};
    Frames(1);
    EXPECT_FLOAT_EQ(ahead->brightness, 0.5f);
    EXPECT_TRUE(ahead->glow->gameObject()->activeSelf());
    EXPECT_NEAR(ahead->glow->color.a, 1, 1e-5);
    ahead->transform()->SetPosition({0, 0, 20});
    Frames(1);
    EXPECT_FLOAT_EQ(ahead->brightness, 0.1f);
    EXPECT_NEAR(ahead->glow->color.a, 0.8f, 1e-5);
    EXPECT_FALSE(behind->glow->gameObject()->activeSelf());
    canvas->AddComponent<Canvas>();
    ahead->transform()->SetPosition({1, 1, 10});
    Frames(2);
    const Vector3 want = eye->GetComponent<Camera>()->WorldToScreenPoint({1, 1, 10});
    const Vector2 got = ahead->glow->rectTransform()->screenCenter();
    EXPECT_NEAR(got.x, want.x, 1);
    EXPECT_NEAR(got.y, want.y, 1);
}

}  // namespace
}  // namespace tv::test
