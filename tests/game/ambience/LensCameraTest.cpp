#include "game/ambience/LensCamera.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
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

class Flares : public GameTest {
protected:
    Flares() {
        if (!Engine::IsSceneRegistered("Empty")) Engine::RegisterScene("Empty", [](Scene&) {});
        app_->engine().LoadSceneNow("Empty");
        // Made in the scene just loaded: loading unloads what was made before it.
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<RectTransform>();
    }
    LensFlare* Flare(const char* name, Vector3 at) {
        auto* flare = GameObject::Create(name)->AddComponent<LensFlare>();
        flare->transform()->SetPosition(at);
        flare->glow = UiBuild::Panel("Glow", canvas_->transform(), {0, 0}, {0, 0}, {10, 10}, Color::White());
        return flare;
    }
    bool Glows(const LensFlare* f) const { return f->glow->gameObject()->activeSelf(); }

    GameObject* canvas_ = nullptr;
};

TEST_F(Flares, AFlareFourMetresAheadShinesAtHalfOverItsLight) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>();
    auto* lens = eye->AddComponent<LensCamera>();
    LensFlare* ahead = Flare("Lamp", {0, 0, 4});
    LensFlare* behind = Flare("Behind", {0, 0, -3});
    lens->lf = {ahead, behind, nullptr};
    Frames(1);
    EXPECT_FLOAT_EQ(ahead->brightness, 0.5f);
    EXPECT_TRUE(Glows(ahead));
    EXPECT_NEAR(ahead->glow->color.a, 1, 1e-5);
    ahead->transform()->SetPosition({0, 0, 20});
    Frames(1);
    EXPECT_FLOAT_EQ(ahead->brightness, 0.1f);
    EXPECT_NEAR(ahead->glow->color.a, 0.8f, 1e-5);
    EXPECT_FALSE(behind->visible || Glows(behind));
    canvas_->AddComponent<Canvas>();
    ahead->transform()->SetPosition({1, 1, 10});
    Frames(2);
    const Vector3 want = eye->GetComponent<Camera>()->WorldToScreenPoint({1, 1, 10});
    const Vector2 got = ahead->glow->rectTransform()->screenCenter();
    EXPECT_NEAR(got.x, want.x, 1);
    EXPECT_NEAR(got.y, want.y, 1);
}

// A wall between the camera and a lamp hides its glow (a trigger does not); the brightness still
// follows the distance.
// Lamps behind the camera take no turn, so those ahead are all seen within a couple of frames.
TEST_F(Flares, AWallHidesALampUntilItBecomesATrigger) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>();
    auto* lens = eye->AddComponent<LensCamera>();
    std::vector<LensFlare*> ahead;
    for (int i = 0; i < LensCamera::kSightChecksPerFrame * 2; ++i) {
        ahead.push_back(Flare("Lamp", {float(i) - 6, 0, 8}));
        lens->lf.push_back(ahead.back());
        lens->lf.push_back(Flare("Behind", {float(i), 0, -8}));
    }
    Frames(2);
    for (const LensFlare* f : ahead) EXPECT_TRUE(f->visible && Glows(f));

    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 4});
    wall->AddComponent<BoxCollider>()->SetSize({40, 4, 0.3f});
    Frames(2);
    for (const LensFlare* f : ahead) {
        EXPECT_FALSE(f->visible || Glows(f));
        EXPECT_FLOAT_EQ(f->brightness, LensCamera::Brightness(Distance({}, f->transform()->position())));
    }
    // A trigger zone is no wall.
    wall->GetComponent<BoxCollider>()->SetTrigger(true);
    Frames(2);
    for (const LensFlare* f : ahead) EXPECT_TRUE(f->visible);
}

// The sun's flare keeps its distance from the camera towards the sun, wherever the camera goes,
// and a roof high overhead in the sun's way hides it.
TEST_F(Flares, TheSunFlaresAlongItsDirectionUnlessARoofHidesIt) {
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->transform()->SetEulerAngles({90, 0, 0});  // straight down: the sun is overhead
    auto* sun = sunObject->AddComponent<Light>();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->transform()->SetEulerAngles({-60, 0, 0});  // looking up
    eye->AddComponent<Camera>();
    LensFlare* flare = Flare("SunFlare", {});
    flare->sun = sun;
    flare->sunDistance = 32;
    eye->AddComponent<LensCamera>()->lf = {flare};
    eye->transform()->SetPosition({5, 2, -3});
    Frames(1);
    EXPECT_NEAR(Distance(flare->transform()->position(), Vector3{5, 34, -3}), 0, 1e-4);
    EXPECT_FLOAT_EQ(flare->brightness, 2.f / 32);
    EXPECT_TRUE(Glows(flare));

    GameObject* roof = GameObject::Create("Roof");
    roof->transform()->SetPosition({5, 300, -3});
    roof->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    Frames(1);
    EXPECT_FALSE(flare->visible || Glows(flare));
}

}  // namespace
}  // namespace tv::test
