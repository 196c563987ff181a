// The showroom scene drawn off-screen with the OpenGL back end (SDL's offscreen driver, EGL on
// Mesa llvmpipe): every vehicle shows where it is parked.
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/game/GameTest.h"

#include <vector>

namespace tv::test {
namespace {

// Used for both the Screen and the GL target, so that a projected point is also a pixel position
// in the screenshot.
constexpr int kWidth = 1280, kHeight = 720;

class CarLineup : public GlFixture<GameTest> {
protected:
    void SetUp() override {
        Screen::SetSize(kWidth, kHeight);
        InstallGl(app_->engine(), kWidth, kHeight);
    }
    // The screen size is set through a static call and would otherwise carry over into later
    // tests.
    void TearDown() override { Screen::SetSize(0, 0); }
};

TEST_F(CarLineup, EveryVehicleIsDrawnWhereItIsParked) {
    ASSERT_TRUE(app_->engine().LoadSceneNow("CarLineup"));
    Frames(2);
    Texture shot(1, 1);
    ASSERT_TRUE(RenderSystem::Get().Screenshot(shot));
    // The texture began as 1 by 1, so this shows that Screenshot resized it to the full frame.
    ASSERT_EQ(shot.width(), kWidth);

    // Bare floor in front of the first row.
    const Color32 floor = At(shot, kWidth / 2, 4);
    const Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    std::vector<GameObject*> vehicles = GameObject::FindGameObjectsWithTag("PlayerCar");
    for (GameObject* bike : GameObject::FindGameObjectsWithTag("PlayerBike")) vehicles.push_back(bike);
    // The racers don't carry the PlayerCar tag, so they are looked up by name.
    for (GameObject* racer : {GameObject::Find("AI_M3-E46(Clone)"), GameObject::Find("AI_Scirocco(Clone)")}) {
        ASSERT_TRUE(racer);
        vehicles.push_back(racer);
    }
    // Two racers leave 18 tagged vehicles, matching fifteen cars and three bikes.
    EXPECT_EQ(vehicles.size(), 20u);
    for (GameObject* v : vehicles) {
        SCOPED_TRACE(v->name);
        // Aims 0.6 m above the vehicle's origin, to hit bodywork and not the floor it stands on.
        const Vector3 p = camera->WorldToScreenPoint(v->transform()->position() + Vector3{0, 0.6f, 0});
        ASSERT_GT(p.z, 0);
        // Has to hold before the pixel is read, since At is given these coordinates.
        ASSERT_TRUE(p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight);
        const Color32 c = At(shot, static_cast<int>(p.x), static_cast<int>(p.y));
        // Summed over the channels: differences of 10, 8 and 5 make 23 and still count as floor.
        const int diff = std::abs(c.r - floor.r) + std::abs(c.g - floor.g) + std::abs(c.b - floor.b);
        EXPECT_GT(diff, 24) << "only floor at " << p.x << ", " << p.y;
    }
}

}  // namespace
}  // namespace tv::test
