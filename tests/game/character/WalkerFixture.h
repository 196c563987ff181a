/*
 * Builds a garage scene for tests of the walking character and moves him about with the stick.
 * Load registers Build as the scene's builder, loads the scene and runs two frames, after which
 * human, animator and walker point into it. Walk then holds the stick for a given time, and the
 * test reads the walker's state. Load has to come first, because the pointers are null until Build
 * has run.
 */
#pragma once
// A small garage for the walker: a floor, covered cars in a row along +x (each cover holding its
// car and the car's "Body"), lock markers, two motorbike triggers, the spawn holder's template
// lists and the walking character with its buttons. Nothing starts until the scene is loaded.
#include "../GameTest.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/CarTemplates.h"
#include "game/character/HumanController.h"

#include <memory>
#include <string>
#include <vector>

namespace tv::test {

class WalkerTest : public GameTest {
protected:
    // Cover names of the scene's cars, one every 6 m along x from x = 6; the template list has
    // Camaro twice, so the last of the two indices is the one recorded.
    static inline const std::vector<std::string> kCarList = {"Scirocco_withDoor", "Camaro_withDoor",
                                                             "Passat_withDoor", "Camaro_withDoor"};
    // Scirocco is at index 0 of kCarList and Camaro at 1 and 3, so the recorded indices to expect
    // are 0 and 3. Build relies on the nine-character "_withDoor" ending.
    static constexpr const char* kSceneCars[] = {"Scirocco_withDoor", "Camaro_withDoor"};

    // Builds the garage under `sceneName` and loads it.
    void Load(const std::string& sceneName) {
        // The builder holds the fixture by pointer, so the scene can be built only while the
        // fixture lives.
        Engine::RegisterScene(sceneName, [this](Scene&) { Build(); });
        ASSERT_TRUE(app_->engine().LoadSceneNow(sceneName));
        Frames(2);
    }

    static std::shared_ptr<const Prefab> Template(const std::string& name) {
        // The builder function adds nothing to the object: the tests need a template's name and
        // its place in the list.
        return std::make_shared<Prefab>(Prefab{name, [](GameObject&) {}});
    }

    void Build() {
        GameObject* floor = GameObject::Create("Floor");
        // Half the thickness below zero, so the walking surface is at y = 0.
        floor->transform()->SetPosition({0, -0.1f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({200, 0.2f, 200});

        GameObject* locks = GameObject::Create("Locks");
        float x = 6;
        for (const char* car : kSceneCars) {
            // Cuts off the nine characters of "_withDoor": "Scirocco_withDoor" has 17, so the
            // first 8 remain. The stem ties the cover, "SciroccoCloth", to its marker,
            // "SciroccoLock".
            const std::string stem = std::string(car).substr(0, std::string(car).size() - 9);
            GameObject* cloth = GameObject::Create(stem + "Cloth");
            cloth->tag = "CarCloth";
            cloth->transform()->SetPosition({x, 0, 0});
            cloth->AddComponent<MeshRenderer>(MeshBuilders::Box({2, 1.4f, 4.5f}),
                                              std::make_shared<Material>("Lit"));
            auto* reach = cloth->AddComponent<BoxCollider>();
            reach->SetTrigger(true);
            reach->SetCenter({0, 1, 0});
            // The first cover's trigger runs from x = 4.5 to 7.5 and the second's from 10.5 to
            // 13.5. The 3 m between them keeps the walker from touching both at once.
            reach->SetSize({3, 2, 5});
            GameObject* carObj = GameObject::Create(car, cloth->transform());
            GameObject* body = GameObject::Create("Body", carObj->transform());
            body->AddComponent<MeshRenderer>(MeshBuilders::Box({2, 1.4f, 4.5f}),
                                             std::make_shared<Material>("Lit"));
            auto* bodyReach = body->AddComponent<BoxCollider>();
            bodyReach->SetTrigger(true);
            bodyReach->SetCenter({0, 1, 0});
            bodyReach->SetSize({3, 2, 5});
            // Also takes the child "Body" and its trigger out of play, so at first only the cover
            // can be reached, although both boxes have the same size.
            carObj->SetActive(false);
            GameObject::Create(stem + "Lock", locks->transform());
            x += 6;
        }
        for (const char* bike : {"Bike2", "Bike9"}) {
            GameObject* root = GameObject::Create(bike);
            // Eight metres apart along z, so the 3 m long triggers do not overlap: one covers -1.5
            // to 1.5, the other 6.5 to 9.5.
            root->transform()->SetPosition({-6, 0, std::string(bike) == "Bike2" ? 0.f : 8.f});
            GameObject* trigger = GameObject::Create("BodyBike", root->transform());
            auto* reach = trigger->AddComponent<BoxCollider>();
            reach->SetTrigger(true);
            reach->SetCenter({0, 1, 0});
            reach->SetSize({1.5f, 2, 3});
        }

        GameObject* holder = GameObject::Create("CarSpawn_Obj");
        auto* lists = holder->AddComponent<CarTemplates>();
        for (const auto& name : kCarList) lists->Cars.push_back(Template(name));
        // "Bike2" is at index 1 here, while the scene's "Bike9" has no template, which gives tests
        // a bike that is missing from the list.
        for (const char* bike : {"Bike1", "Bike2", "Bike3"}) lists->Bikes.push_back(Template(bike));

        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        // The camera is left unrotated, so its right and forward axes match world +x and +z.
        camera->transform()->SetPosition({0, 5, -10});

        human = GameObject::Create("GarageHuman");
        human->transform()->SetPosition(start);
        auto* mover = human->AddComponent<CharacterMover>();
        mover->SetCenter({0, 0.9f, 0});
        mover->SetRadius(0.35f);
        // The centre at 0.9 is half of this height, which puts the origin at the feet.
        mover->SetHeight(1.8f);
        animator = human->AddComponent<Animator>();
        animator->SetController(WalkController());
        walker = human->AddComponent<HumanController>();
        // The references can be set after AddComponent because the component does not start until
        // the scene is loaded.
        walker->HumanAnimator = animator;
        walker->CarSpawn_Obj = holder;
        // Looping over the addresses of the fields gives each its own object. They all share the
        // name "Button", so a test must reach them through the walker's fields, not by name.
        for (auto* button :
             {&walker->LookCar_Button, &walker->SelectBike_Button, &walker->SelectCar_Button,
              &walker->Paint_Button, &walker->CloseCar_Button, &walker->BuyCar_Button, &walker->CarValue_Obj})
            *button = GameObject::Create("Button");
    }

    static std::shared_ptr<const AnimatorController> WalkController() {
        auto c = std::make_shared<AnimatorController>("Walk");
        c->AddParameter("Blend", AnimatorParameterType::Float);
        // The last argument is the starting value: the character counts as grounded before
        // anything sets the parameter.
        c->AddParameter("IsGrounded", AnimatorParameterType::Bool, 1);
        c->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.f, true));
        return c;
    }

    // Walks with the stick held for `seconds`, then lets go.
    void Walk(float h, float v, float seconds) {
        Input::SetStick(h, v);
        // Frames are counted at 60 per second and the fraction is dropped: 0.5 s is 30 frames. The
        // two frames after the release let the walker react to the centred stick.
        Frames(static_cast<int>(seconds * 60));
        Input::SetStick(0, 0);
        Frames(2);
    }

    // Read by Build, so change it before Load. From here the nearest cover trigger is 4.5 m away
    // along +x.
    Vector3 start{0, 0.02f, 0};
    GameObject* human = nullptr;
    Animator* animator = nullptr;
    HumanController* walker = nullptr;
};

}  // namespace tv::test
