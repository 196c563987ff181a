/*
 * Checks which car and motorbike CarSpawn puts into a map, and where. The fixture prepares the
 * profile, the chase camera and a spawner with its template lists, but nothing is spawned until
 * the first frame runs Start. Tests therefore write the profile first, run one frame and then look
 * at the spawner's car and bike. The garage in use selects a profile key, and the number stored
 * under that key is the index into Cars.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/character/HumanController.h"
#include "game/menu/CarSpawn.h"
#include "game/menu/ModeManager.h"
#include "game/menu/StartOptions.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/vehicle/ChaseCamera.h"

#include <glm/gtc/quaternion.hpp>

namespace tv::test {
namespace {

std::shared_ptr<const Prefab> Template(const std::string& name, const char* tag) {
    // The builder marks the new object with the tag that searches look for. The tag pointer is
    // copied, so it must outlive the template, as a string literal does.
    return std::make_shared<Prefab>(Prefab{name, [tag](GameObject& root) { root.tag = tag; }});
}

// Finds the player's car in its own Start, as the map's other start-up code does.
class LooksForTheCar : public Component {
public:
    // Searches once. If the car came later, found would stay empty, which is how the test of the
    // start order notices.
    void Start() override { found = GameObject::FindWithTag("PlayerCar"); }
    Ref<GameObject> found;
};

class CarSpawning : public GameTest {
protected:
    CarSpawning() {
        // The two garages get different indices, so the spawned car tells which key was read. The
        // garage in use is left unset for the tests to choose.
        Profile::SetInt(ProfileKeys::Garage1SelectedCar, 2);
        Profile::SetInt(ProfileKeys::Garage2SelectedCar, 5);
        chase = GameObject::Create(ChaseCamera::kObjectName);
        follow = chase->AddComponent<ChaseCamera>();
        // Created before the spawner, so creation order alone would not let the car come first.
        looker = GameObject::Create("Looker")->AddComponent<LooksForTheCar>();
        GameObject* g = GameObject::Create("CarSpawn");
        // The yaw of 70 is there to show that neither the vehicles' rotation nor the motorbike's
        // offset follows the spawn point.
        g->transform()->SetPositionAndRotation({10, 1, -20}, Euler(0, 70, 0));
        spawn = g->AddComponent<CarSpawn>();
        // Fifteen templates give the indices 0 to 14, which makes 15 the first one out of range.
        for (int i = 0; i < 15; ++i) spawn->Cars.push_back(Template("Car" + std::to_string(i), "PlayerCar"));
        for (int i = 0; i < 3; ++i)
            spawn->Bikes.push_back(Template("Bike" + std::to_string(i + 1), "PlayerBike"));
    }
    GameObject* chase = nullptr;
    ChaseCamera* follow = nullptr;
    LooksForTheCar* looker = nullptr;
    CarSpawn* spawn = nullptr;
};

TEST_F(CarSpawning, TheCarOfTheGarageThePlayerCameFromStandsAtTheSpawnPointUnrotated) {
    struct Case {
        int usingGarage;
        const char* car;
    };
    // A player who never selected a car reads "Garage0SelectedCar", which nobody writes.
    const Case cases[] = {{2, "Car5(Clone)"}, {1, "Car2(Clone)"}, {0, "Car0(Clone)"}};
    for (const Case& c : cases) {
        Profile::SetInt(ProfileKeys::UsingGarage, c.usingGarage);
        EXPECT_EQ(CarSpawn::SelectedCarKey(), "Garage" + std::to_string(c.usingGarage) + "SelectedCar");
    }
    // The loop above leaves the garage at 0, so it is set again before the frame that spawns.
    Profile::SetInt(ProfileKeys::UsingGarage, 2);
    Frames(1);
    ASSERT_TRUE(spawn->car);
    EXPECT_EQ(spawn->car->name, "Car5(Clone)");
    EXPECT_EQ(spawn->carIndex, 5);
    EXPECT_NEAR(Distance(spawn->car->transform()->position(), {10, 1, -20}), 0, 1e-5f);
    EXPECT_NEAR(Angle(spawn->car->transform()->rotation(), Quaternion{1, 0, 0, 0}), 0, 1e-3f);
}

TEST_F(CarSpawning, WithoutAGarageTheFirstCarSpawns) {
    Frames(1);
    ASSERT_TRUE(spawn->car);
    // With no garage set the key is "Garage0SelectedCar", which holds nothing, so the index falls
    // back to 0.
    EXPECT_EQ(spawn->car->name, "Car0(Clone)");
}

TEST_F(CarSpawning, TheMotorbikeComesOnlyInTheNormalAndNightModesFourMetresAlongWorldX) {
    struct Case {
        const char* mode;
        bool bike;
    };
    const Case cases[] = {{"Normal", true}, {"Night", true}, {"Portal", false}, {"Surf", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ModeManager::usingMode = c.mode;
        HumanController::SelectedBike = 2;
        // Called directly, so that one test can go through all the modes without loading a scene
        // for each.
        spawn->Start();
        EXPECT_EQ(static_cast<bool>(spawn->bike), c.bike);
        if (!c.bike) continue;
        // SelectedBike counts from 0 and the names from 1, so 2 gives "Bike3".
        EXPECT_EQ(spawn->bike->name, "Bike3(Clone)");
        // The offset is added along world x: 10 + 4 = 14. Turned by the spawn point's yaw of 70,
        // it would end near 11.4.
        EXPECT_NEAR(Distance(spawn->bike->transform()->position(), {14, 1, -20}), 0, 1e-5f);
        EXPECT_NEAR(Angle(spawn->bike->transform()->rotation(), Quaternion{1, 0, 0, 0}), 0, 1e-3f);
        // Drops the reference, so the next case sees only what its own Start has set.
        spawn->bike.reset();
    }
}

TEST_F(CarSpawning, TheChaseCameraFollowsTheCarAndWaitsSwitchedOff) {
    Frames(1);
    EXPECT_EQ(follow->playerCar.get(), spawn->car.get());
    EXPECT_FALSE(chase->activeSelf());
}

TEST_F(CarSpawning, StartsBeforeTheCodeThatLooksForTheCar) {
    Frames(1);
    EXPECT_TRUE(looker->found);
    EXPECT_EQ(looker->found.get(), spawn->car.get());
}

TEST_F(CarSpawning, AnIndexOutsideTheListSpawnsNothingAndSaysSo) {
    Profile::SetInt(ProfileKeys::UsingGarage, 1);
    Profile::SetInt(ProfileKeys::Garage1SelectedCar, 15);
    Frames(1);
    EXPECT_FALSE(spawn->car);
    // Searching by tag as well shows that no car was made and then merely left out of the
    // spawner's field.
    EXPECT_FALSE(GameObject::FindWithTag("PlayerCar"));
    EXPECT_TRUE(Log::Contains("no car template at index 15"));
}

TEST_F(CarSpawning, TheSnowFollowsTheCarAboveAndAhead) {
    GameObject* snow = GameObject::Create("Snow");
    auto* follower = GameObject::Create("StartOptions")->AddComponent<StartOptions>();
    follower->particleObj = snow;
    Frames(1);
    // The car is found within the very frame in which it was spawned.
    ASSERT_TRUE(follower->car);
    EXPECT_EQ(snow->transform()->parent(), follower->car->transform());
    // The snow hangs on the car, but as the car is unrotated, its world position is simply the
    // spawn point plus the offset.
    EXPECT_NEAR(Distance(snow->transform()->position(), Vector3{10, 1, -20} + StartOptions::kEmitterOffset),
                0, 1e-4f);
}

}  // namespace
}  // namespace tv::test
