/*
 * Walks the character through a garage and checks what HumanController does on touching covered
 * cars, bare cars and motorbikes, how it moves and jumps, and which car it uncovers at the start.
 * Each car is the first child of its cover, and a touch is recorded in static fields such as
 * LookingCloth, SelectedCar and bodyMaterial. The remembered car comes from the profile and its
 * paint from the data folder, and both are read as the garage loads, so those tests write them
 * before Load().
 */
#include "WalkerFixture.h"

#include "engine/app/App.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Texture.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <glm/gtx/norm.hpp>

namespace tv::test {
namespace {

GameObject* Cloth(const char* name) { return GameObject::FindAny(name); }
// Relies on the car being the first child of its cover.
GameObject* CarOf(const char* cloth) { return Cloth(cloth)->transform()->GetChild(0)->gameObject(); }
Material* BodyMaterial(const char* cloth) {
    return CarOf(cloth)->transform()->Find("Body")->gameObject()->GetComponent<MeshRenderer>()->material();
}

TEST_F(WalkerTest, StartTakesTheListsAndHidesTheCarViewButtons) {
    Load("Garage");
    EXPECT_EQ(walker->carNames, kCarList);
    EXPECT_EQ(walker->bikeNames, (std::vector<std::string>{"Bike1", "Bike2", "Bike3"}));
    for (auto* button :
         {&walker->LookCar_Button, &walker->SelectBike_Button, &walker->SelectCar_Button,
          &walker->Paint_Button, &walker->CloseCar_Button, &walker->BuyCar_Button, &walker->CarValue_Obj})
        EXPECT_FALSE((*button)->activeSelf());
    // No car was ever selected in this garage: everything stays covered.
    EXPECT_FALSE(CarOf("CamaroCloth")->activeSelf());
    EXPECT_FALSE(HumanController::lastEnterCarCloth_Obj->get());
}

TEST_F(WalkerTest, WalkingIntoACoverRecordsTheCarAndWalkingOffHidesTheButton) {
    Load("Garage");
    // Two seconds cover 12 m. The later touch replaces the earlier one, so the record names the
    // Camaro.
    Walk(1, 0, 2);  // 6 m/s through the Scirocco cover at x = 6 into the Camaro cover at x = 12
    ASSERT_TRUE(walker->LookCar_Button->activeSelf());
    EXPECT_EQ(HumanController::LookingCloth->get(), Cloth("CamaroCloth"));
    EXPECT_EQ(HumanController::SelectedCar, 3);  // the last of the duplicates
    EXPECT_EQ(HumanController::carBody_Obj->get(),
              CarOf("CamaroCloth")->transform()->Find("Body")->gameObject());
    EXPECT_EQ(HumanController::bodyMaterial->get(), BodyMaterial("CamaroCloth"));

    Walk(0, -1, 0.8f);
    EXPECT_FALSE(walker->LookCar_Button->activeSelf());
    EXPECT_EQ(HumanController::LookingCloth->get(), Cloth("CamaroCloth"));  // the record stays
}

TEST_F(WalkerTest, AnUncoveredBodyCountsAsItsCover) {
    Load("Garage");
    GameObject* cloth = Cloth("SciroccoCloth");
    // Sets up an uncovered car by hand: the cover no longer collides and the car is visible, so
    // the walker meets the body and its cover has to be found from there.
    cloth->GetComponent<BoxCollider>()->SetEnabled(false);
    CarOf("SciroccoCloth")->SetActive(true);
    Walk(1, 0, 0.9f);
    ASSERT_TRUE(walker->LookCar_Button->activeSelf());
    EXPECT_EQ(HumanController::LookingCloth->get(), cloth);
    EXPECT_EQ(HumanController::SelectedCar, 0);
    EXPECT_EQ(HumanController::bodyMaterial->get(), BodyMaterial("SciroccoCloth"));
}

TEST_F(WalkerTest, AnUncoveredBodyOfAStandingCarCounts) {
    Load("Garage");
    GameObject* cloth = Cloth("SciroccoCloth");
    cloth->GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject* car = CarOf("SciroccoCloth");
    // The car now has a Rigidbody of its own, above the Body object, and the cover must still be
    // found. Being kinematic, the car is not pushed away by the touch.
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    car->SetActive(true);
    Walk(1, 0, 0.9f);
    ASSERT_TRUE(walker->LookCar_Button->activeSelf());
    EXPECT_EQ(HumanController::LookingCloth->get(), cloth);
}

TEST_F(WalkerTest, AMotorbikeIsKnownByItsRootAmongTheFirstThree) {
    Load("Garage");
    Walk(-1, 0, 1);  // into "Bike2" at x = -6
    EXPECT_TRUE(walker->SelectBike_Button->activeSelf());
    // The place of "Bike2" in bikeNames, counted from 0.
    EXPECT_EQ(walker->touchedBike, 1);
    walker->SelectBike();
    EXPECT_EQ(HumanController::SelectedBike, 1);

    Walk(0, 1, 1.4f);  // off it and into "Bike9", which is not a template
    EXPECT_TRUE(walker->SelectBike_Button->activeSelf());
    // The button appears for "Bike9" too, but the index stays at the last listed bike.
    EXPECT_EQ(walker->touchedBike, 1);
}

TEST_F(WalkerTest, LettingGoOfTheStickStopsAtOnce) {
    Load("Garage");
    Input::SetStick(0, 1);
    Frames(20);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 1);
    EXPECT_LT(Angle(human->transform()->forward(), Vec3::forward), 1);
    Input::SetStick(0, 0);
    // One frame is allowed for the stop; over the ten after it the character may drift less than a
    // millimetre.
    Frames(1);
    const Vector3 stopped = human->transform()->position();
    Frames(10);
    EXPECT_LT(Distance(human->transform()->position(), stopped), 1e-3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0);
    EXPECT_TRUE(animator->GetBool("IsGrounded"));
}

TEST_F(WalkerTest, AJumpAskedInTheAirWaitsForTheGround) {
    // From 3 m up at 20 m/s² the fall takes about 0.55 s, or 33 frames, so the request made below
    // is still waiting after 5.
    start = {0, 3, -20};
    Load("Garage");
    HumanController::JumpBool = true;
    Frames(5);
    EXPECT_TRUE(HumanController::JumpBool);  // still falling
    float lowest = 10, highest = 0;
    // The flag splits the path in two: heights before the request is used show that the ground was
    // reached first, and heights after it show the jump. The 90 frames are enough for the rest of
    // the fall and the 0.8 s in the air.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        const float y = human->transform()->position().y;
        if (HumanController::JumpBool)
            lowest = std::min(lowest, y);
        else
            highest = std::max(highest, y);
    }
    EXPECT_FALSE(HumanController::JumpBool);
    EXPECT_LT(lowest, 0.1f);
    // 8 m/s up against 20 m/s²: about 1.6 m.
    EXPECT_NEAR(highest, 1.6f, 0.25f);
}

struct Remembered {
    const char* scene;
    // Null when no car was ever entered, so that a stored index alone is put to the test.
    const char* everKey;
    const char* carKey;
    bool uncovered;
};

TEST_F(WalkerTest, TheCarLastSelectedInThisGarageStandsUncovered) {
    const Remembered cases[] = {
        {"Garage", ProfileKeys::isEverEnterCarinGarage, ProfileKeys::Garage1SelectedCar, true},
        {"Garage2", ProfileKeys::isEverEnterCarinGarage2, ProfileKeys::Garage2SelectedCar, true},
        {"Garage2", ProfileKeys::isEverEnterCarinGarage, ProfileKeys::Garage1SelectedCar, false},
        {"Garage", nullptr, ProfileKeys::Garage1SelectedCar, false},
    };
    for (const Remembered& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.carKey);
        if (c.everKey) Profile::SetBool(c.everKey, true);
        // The last duplicate of the Camaro in the list; the tests below store 1, which leads to
        // the same cover.
        Profile::SetInt(c.carKey, 3);
        Load(c.scene);
        GameObject* cloth = Cloth("CamaroCloth");
        EXPECT_EQ(CarOf("CamaroCloth")->activeSelf(), c.uncovered);
        EXPECT_EQ(cloth->GetComponent<MeshRenderer>()->enabled(), !c.uncovered);
        // The cover stops both drawing and colliding, so that the walker can touch the car itself.
        EXPECT_EQ(cloth->GetComponent<BoxCollider>()->enabled(), !c.uncovered);
        EXPECT_EQ(GameObject::FindAny("CamaroLock")->activeSelf(), !c.uncovered);
        EXPECT_EQ(HumanController::lastEnterCarCloth_Obj->get() == cloth, c.uncovered);
        // The profile outlives each load, so the flags are lowered for the next case. In the third
        // case Garage2SelectedCar still holds 3 from the second, and just the lowered flag keeps
        // that car covered.
        for (const char* key : {ProfileKeys::isEverEnterCarinGarage, ProfileKeys::isEverEnterCarinGarage2})
            Profile::SetBool(key, false);
    }
}

TEST_F(WalkerTest, TheRememberedCarWearsItsSavedBody) {
    Texture painted(8, 4, TextureFormat::RGB24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) painted.SetPixel(x, y, {0, 0, 1, 1});
    // Written before the garage loads, because the body is painted as the remembered car is
    // uncovered.
    ASSERT_TRUE(app_->data().Write("Camaro_withDoor_Texture.png", painted.EncodeToPNG()));
    Profile::SetBool(ProfileKeys::isEverEnterCarinGarage, true);
    Profile::SetInt(ProfileKeys::Garage1SelectedCar, 1);
    Load("Garage");
    const Texture* shown = BodyMaterial("CamaroCloth")->mainTexture.get();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), 8);
    // Size and colour together show that the picture came from the file.
    EXPECT_EQ(shown->GetPixel(3, 2), (Color{0, 0, 1, 1}));
}

TEST_F(WalkerTest, AMissingOrBrokenBodyFileLeavesThePlainMaterial) {
    // The missing file has to come first, because the junk written in the second pass stays in the
    // data folder.
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken" : "missing");
        if (broken) {
            const std::vector<uint8_t> junk{'n', 'o', 't', ' ', 'p', 'n', 'g'};
            ASSERT_TRUE(app_->data().Write("Camaro_withDoor_Texture.png", junk));
        }
        Profile::SetBool(ProfileKeys::isEverEnterCarinGarage, true);
        Profile::SetInt(ProfileKeys::Garage1SelectedCar, 1);
        Load("Garage");
        // A picture that cannot be read costs the car its paint, not its place: it still stands
        // uncovered.
        EXPECT_TRUE(CarOf("CamaroCloth")->activeSelf());
        EXPECT_FALSE(BodyMaterial("CamaroCloth")->mainTexture);
    }
}

TEST_F(WalkerTest, AStoredIndexOutsideTheListChangesNothing) {
    Profile::SetBool(ProfileKeys::isEverEnterCarinGarage, true);
    // The flag is up, so it is the index, far beyond the list, that leaves both cars covered.
    Profile::SetInt(ProfileKeys::Garage1SelectedCar, 40);
    Load("Garage");
    EXPECT_FALSE(CarOf("CamaroCloth")->activeSelf());
    EXPECT_FALSE(CarOf("SciroccoCloth")->activeSelf());
}

}  // namespace
}  // namespace tv::test
