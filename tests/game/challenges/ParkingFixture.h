#pragma once
// The city in the normal play mode on a fresh profile (no money), with its parking levels, and
// the player's car driven into the entry zone.
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/challenges/LevelCreater.h"
#include "game/challenges/ParkingSystem.h"
#include "game/menu/ModeManager.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/vehicle/CarController.h"

namespace tv::test {

class ParkingTest : public GameTest {
protected:
    void SetUp() override {
        ModeManager::usingMode = "Normal";
        ASSERT_TRUE(app_->engine().LoadSceneNow("City"));
        Frames(2);
        Profile::SetInt(ProfileKeys::Money, 0);
        car = GameObject::FindWithTag("PlayerCar");
        parking = GameObject::Find(ParkingSystem::kObjectName)->GetComponent<ParkingSystem>();
        ASSERT_TRUE(car && parking);
    }

    void Place(const Vector3& at) { car->GetComponent<Rigidbody>()->Teleport(at, kIdentity); }
    Vector3 At(const char* name, const Vector3& offset = {0, 0.3f, 0}) const {
        return GameObject::FindAny(name)->transform()->position() + offset;
    }

    // Accepts the offer and runs frames until the level is played (then a few more); returns the
    // frames the building took.
    int Accept() {
        parking->CreateParkArea();
        int frames = 0;
        for (; frames < 600 && !car->activeInHierarchy(); ++frames) Frames(1);
        EXPECT_TRUE(car->activeInHierarchy());
        Frames(10);
        return frames;
    }

    LevelCreater& Level(int n) const { return *parking->levels[static_cast<size_t>(n)]; }
    std::vector<Ref<GameObject>>& Points(int n, std::string_view list) const {
        return Level(n).lists[static_cast<size_t>(ParkPropList(list))];
    }

    GameObject* car = nullptr;
    ParkingSystem* parking = nullptr;
};

}  // namespace tv::test
