/*
 * Taps portals onto the walls and ground of a small yard and drives a car through them. A tap
 * becomes a ray from the main camera; PortalSystem puts the red or the blue portal where it hits,
 * taking turns by creatingPortalCount. When the car reaches a portal's trigger zone, it is moved
 * to the other portal and thrown out along that portal's up axis. Most tests call PlaceNextPortal
 * directly through TapAt, and one goes through injected touches.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/PortalSystem.h"
#include "game/menu/Teleport.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

namespace tv::test {
namespace {

// The box is centred on the given point, so half its size lies on each side: the ground at y =
// -0.5 with height 1 has its top at 0.
GameObject* Solid(const char* name, const Vector3& at, const Vector3& size) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
}

// A yard with a wall ahead (its face at z = 29.5, facing -z) and a wall on the left (its face at
// x = -39.5, facing +x), the main camera, the two portals and the car.
class Portals : public GameTest {
protected:
    Portals() {
        Solid("Ground", {0, -0.5f, 0}, {200, 1, 200});
        Solid("Wall", {0, 5, 30}, {40, 10, 1});
        Solid("LeftWall", {-40, 5, 0}, {1, 10, 60});
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 3, 0});
        camera = eye->AddComponent<Camera>();
        camera->farClipPlane = 5000;

        system = GameObject::Create("Canvas")->AddComponent<PortalSystem>();
        red = Portal("PortalRed");
        blue = Portal("PortalBlue");
        red->GetComponent<Teleport>()->otherPortal = blue;
        blue->GetComponent<Teleport>()->otherPortal = red;
        system->portalRed = red;
        system->portalBlue = blue;
        // The true includes inactive objects; both portals are already inactive here, so their
        // cameras would not be found without it.
        system->portalRedCam = red->GetComponentInChildren<Camera>(true);
        system->portalBlueCam = blue->GetComponentInChildren<Camera>(true);

        car = GameObject::Create("Car");
        car->tag = "PlayerCar";
        car->transform()->SetPosition({0, 1, 10});
        body = car->AddComponent<Rigidbody>();
        // Without gravity or angular drag the car keeps its speed and spin until it meets
        // something, so a change can be put down to the portal.
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        // Two colliders side by side, as a car's body and cabin: both reach a portal in the same step.
        for (float x : {-0.45f, 0.45f}) {
            GameObject* part = GameObject::Create("Part", car->transform());
            part->transform()->SetLocalPosition({x, 0, 0});
            part->AddComponent<BoxCollider>()->SetSize({0.9f, 1, 4});
        }
    }
    // Inactive until placed: a trigger zone in front of its surface, a solid rim and its camera.
    static GameObject* Portal(const char* name) {
        GameObject* root = GameObject::Create(name);
        auto* zone = root->AddComponent<BoxCollider>();
        zone->SetTrigger(true);
        // In the portal's own axes the zone runs from y = -0.15 to 2.15, so it starts slightly
        // behind the surface and reaches about two units out.
        zone->SetCenter({0, 1, 0});
        zone->SetSize({4, 2.3f, 4});
        root->AddComponent<Teleport>();
        Solid("Rim", {0, 0, 0}, {4, 0.06f, 4})->transform()->SetParent(root->transform(), false);
        GameObject::Create("Camera", root->transform())->AddComponent<Camera>()->SetEnabled(false);
        root->SetActive(false);
        return root;
    }
    // Turns the camera to the point and taps the middle of the screen.
    void TapAt(const Vector3& target) {
        // The camera must turn before the point is projected, as the screen position depends on
        // where it looks.
        camera->transform()->LookAt(target);
        const Vector3 screen = camera->WorldToScreenPoint(target);
        system->PlaceNextPortal({screen.x, screen.y});
    }
    void TapTowards(const Vector3& direction) { TapAt(camera->transform()->position() + direction); }

    Camera* camera = nullptr;
    PortalSystem* system = nullptr;
    GameObject *red = nullptr, *blue = nullptr, *car = nullptr;
    Rigidbody* body = nullptr;
};

// A placed portal stands kSurfaceGap off the hit point along the surface normal, and its up axis
// is that normal.
void ExpectOnSurface(const GameObject& portal, const Vector3& hit, const Vector3& normal) {
    EXPECT_NEAR(Distance(portal.transform()->position(), hit + normal * PortalSystem::kSurfaceGap), 0, 1e-3f)
        << portal.name;
    EXPECT_NEAR(Distance(portal.transform()->up(), normal), 0, 1e-4f) << portal.name;
}

TEST_F(Portals, TapsPlaceRedThenBlueThenMoveRedAndTapsOnTheCarOrAPortalKeepTheColour) {
    // One tap a frame, as a player taps: a moved portal meets the next ray from the next frame on.
    Frames(1);
    // An even count places red and an odd one blue: this tap takes the count from 0 to 1, the left
    // wall to 2 and the ground to 3.
    TapAt({5, 2, 29.5f});
    EXPECT_TRUE(red->activeSelf());
    EXPECT_FALSE(blue->activeSelf());
    ExpectOnSurface(*red, {5, 2, 29.5f}, {0, 0, -1});
    Frames(1);
    TapAt({-39.5f, 2, 3});
    EXPECT_TRUE(blue->activeSelf());
    ExpectOnSurface(*blue, {-39.5f, 2, 3}, {1, 0, 0});
    EXPECT_EQ(system->creatingPortalCount, 2);

    Frames(1);
    TapAt({4, 0, 6});  // the ground: the red portal moves and lies flat
    ExpectOnSurface(*red, {4, 0, 6}, {0, 1, 0});
    EXPECT_EQ(system->creatingPortalCount, 3);

    struct Tap {
        Vector3 at;
        int countAfter;
    };
    // The first point is the car's position and the second is on the blue portal. At count 3 it is
    // blue's turn, so blue is the one checked for having stayed in place.
    const Tap keeps[] = {{{0, 1, 10}, 3}, {blue->transform()->position(), 3}};
    for (const Tap& t : keeps) {
        Frames(1);
        TapAt(t.at);
        EXPECT_EQ(system->creatingPortalCount, t.countAfter);
    }
    ExpectOnSurface(*blue, {-39.5f, 2, 3}, {1, 0, 0});
    EXPECT_NEAR(Distance(system->blueHitNormal, {1, 0, 0}), 0, 1e-4f);

    Frames(1);
    // A tap that hits nothing still uses up the turn, unlike one on the car or a portal.
    TapTowards({0, 1, 0});  // the open sky: nothing moves, the colour still changes
    EXPECT_EQ(system->creatingPortalCount, 4);
    ExpectOnSurface(*blue, {-39.5f, 2, 3}, {1, 0, 0});
    ExpectOnSurface(*red, {4, 0, 6}, {0, 1, 0});
}

TEST_F(Portals, APlacedPortalsCameraDrawsForOneFrame) {
    Frames(1);
    Camera* view = system->portalRedCam.get();
    TapAt({5, 2, 29.5f});
    EXPECT_TRUE(view->enabled());
    EXPECT_FALSE(system->portalBlueCam->enabled());
    // The camera is on right after the tap and off again one frame later, so it renders a single
    // view and not a live one.
    Frames(1);
    EXPECT_FALSE(view->enabled());
}

TEST_F(Portals, AFirstTapOnTheCarBringsOutTheRedPortalWhereItStandsAndKeepsTheCount) {
    Frames(1);
    TapAt({0, 1, 10});
    EXPECT_TRUE(red->activeSelf());
    // The portal is shown but not placed, so it is still at the origin where it was created. The
    // count stays 0, and the next tap is red's again.
    EXPECT_EQ(red->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(system->creatingPortalCount, 0);
    TapAt({5, 2, 29.5f});
    EXPECT_EQ(system->creatingPortalCount, 1);
    ExpectOnSurface(*red, {5, 2, 29.5f}, {0, 0, -1});
}

TEST_F(Portals, ATouchOnTheScreenPlacesAPortalButNotOneOnAWidget) {
    system->SetEnabled(true);
    Frames(1);
    camera->transform()->LookAt({0, 2, 29.5f});
    const Vector3 wall = camera->WorldToScreenPoint({0, 2, 29.5f});
    Input::InjectTouch(0, TouchPhase::Began, {wall.x, wall.y});
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, {wall.x, wall.y});
    Frames(1);
    // The whole press, from Began to Ended, places one portal.
    EXPECT_EQ(system->creatingPortalCount, 1);

    GameObject* ui = GameObject::Create("Ui");
    ui->AddComponent<RectTransform>()->Stretch();
    ui->AddComponent<Canvas>();
    // The stretched image fills the screen, so the same wall point now lies under a widget and the
    // touch must not reach the yard.
    GameObject* cover = GameObject::Create("Cover", ui->transform());
    cover->AddComponent<RectTransform>()->Stretch();
    cover->AddComponent<Image>();
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Began, {wall.x, wall.y});
    Frames(1);
    EXPECT_EQ(system->creatingPortalCount, 1);
}

TEST_F(Portals, ACarEnteringOnePortalAt20LeavesTheOtherAt25AlongItsNormalWithoutSpin) {
    system->SetEnabled(true);
    Frames(2);
    TapAt({0, 1, 29.5f});
    TapAt({-39.5f, 3, 0});
    Frames(1);
    body->SetVelocity({0, 0, 20});
    body->SetAngularVelocity({0, 1.5f, 0});
    // The car's nose starts at z = 12 and the zone begins near 27.3, which takes about 0.77
    // seconds at speed 20. The frame limit keeps a missed portal from looping for ever.
    for (int i = 0; i < 120 && !system->isThrowing(); ++i) Frames(1);
    ASSERT_TRUE(system->isThrowing());
    // Up is the portal's normal, so the exit lies kExitDistance straight out from the left wall,
    // towards +x.
    const Vector3 exit = blue->transform()->TransformPoint({0, PortalSystem::kExitDistance, 0});
    // Allows for 0.04 seconds of travel at the exit speed, which is one unit, as the car may
    // already have moved on when the loop ends.
    EXPECT_LT(Distance(car->transform()->position(), exit), 25 * 0.04f);
    EXPECT_NEAR(glm::length(body->velocity()), 25, 1e-3f);
    EXPECT_NEAR(Distance(glm::normalize(body->velocity()), {1, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(Distance(car->transform()->forward(), {1, 0, 0}), 0, 1e-3f);
    // The spin is checked once the throw is over; the exit speed must still be 25 by then.
    for (int i = 0; i < 10 && system->isThrowing(); ++i) Frames(1);
    EXPECT_FALSE(system->isThrowing());
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-5f);
    EXPECT_NEAR(glm::length(body->velocity()), 25, 1e-3f);
    // Two colliders entered the zone, yet the passage counts once.
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestUsePortalCount), 1);
}

TEST_F(Portals, DrivingIntoAPortalBeforeTheOtherIsPlacedDoesNothing) {
    system->SetEnabled(true);
    Frames(2);
    TapAt({0, 1, 29.5f});
    Frames(1);
    body->SetVelocity({0, 0, 20});
    for (int i = 0; i < 60; ++i) Frames(1);
    // The car started at z = 10 and has driven on into the zone, so it was neither sent away nor
    // held back.
    EXPECT_GT(car->transform()->position().z, 25);
    EXPECT_FALSE(blue->activeSelf());
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestUsePortalCount), 0);
}

}  // namespace
}  // namespace tv::test
