/*
 * Builds a driving yard for on-foot tests and gives them handles to what it holds. Load registers
 * the animator controllers, registers a scene whose builder makes the ground, the cars and the
 * character, loads that scene at once and runs two frames. The builder fills cars, human and
 * control, so a test calls Load before it touches them. Tests then set input or move objects, run
 * frames and read the outcome through control and the small query helpers.
 */
#pragma once
// A flat yard with player cars made of their named parts (no wheels: they stand still) and the
// on-foot character with its walking parts, its buttons and the vehicle entry controller. The
// animator controllers are plain stand-ins registered under the names the controller loads.
#include "../GameTest.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AICharacterControl.h"
#include "game/character/DetectBody.h"
#include "game/character/ThirdPersonUserControl.h"
#include "packages/vehicle/CarController.h"
#include "packages/walker/ThirdPersonCharacter.h"

#include <memory>
#include <string>
#include <vector>

namespace tv::test {

class OnFootTest : public GameTest {
protected:
    // BuildCharacter asks for the first of these by name, so that entry has to stay in the list.
    static constexpr const char* kControllers[] = {"ThirdPersonAnimatorController", "MainMaleDriver",
                                                   "MotorbikeController", "MotorbikeController2"};

    // Builds the yard with one car per x in `carsAt` (names "Car0", "Car1", ...) and loads it.
    void Load(std::vector<float> carsAt = {0}) {
        // Comes before the scene is built, so the controller name is already known when
        // BuildCharacter sets it on the animator.
        RegisterControllers();
        // The positions are copied into the builder, but the fixture is held by pointer, so the
        // scene can be built only while the fixture lives.
        Engine::RegisterScene("OnFootYard", [this, carsAt](Scene&) {
            GameObject* ground = GameObject::Create("Ground");
            // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
            ground->transform()->SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
            for (size_t i = 0; i < carsAt.size(); ++i)
                cars.push_back(Car("Car" + std::to_string(i), carsAt[i]));
            BuildCharacter();
        });
        ASSERT_TRUE(app_->engine().LoadSceneNow("OnFootYard"));
        Frames(2);
    }

    static void RegisterControllers() {
        for (const char* name : kControllers)
            Resources::Register<AnimatorController>(name, [name] {
                // Runs when the controller is asked for. The copied name pointer stays valid
                // because it points to a string literal.
                auto c = std::make_shared<AnimatorController>(name);
                for (const char* p : {"Blend", "IsGrounded", "CarEnter", "CarExit", "BikeEnter", "BikeExit"})
                    c->AddParameter(p, AnimatorParameterType::Bool);
                c->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.f, true));
                return c;
            });
        DetectBody::AddToCarColliderCopies();
    }

    // A car at (x, 0, 0) facing +z; its entry point 1.5 m out on its left (-x) side.
    static GameObject* Car(const std::string& name, float x) {
        GameObject* root = GameObject::Create(name);
        root->tag = "PlayerCar";
        root->transform()->SetPosition({x, 0, 0});
        auto* body = GameObject::Create("Body", root->transform());
        auto* reach = body->AddComponent<BoxCollider>();
        reach->SetTrigger(true);
        reach->SetCenter({0, 0.7f, 0});
        // Reaches 2.4 m to either side of the car, so the entry point at x = -1.5 lies inside the
        // trigger.
        reach->SetSize({4.8f, 1.6f, 6});
        body->AddComponent<NavObstacle>()->size = {1.8f, 1.4f, 4.2f};
        auto* chassis = Part(*root, "Chassis", {0, 0, 0})->AddComponent<BoxCollider>();
        chassis->SetCenter({0, 0.7f, 0});
        // The solid part ends 0.9 m from the middle, leaving the entry point 0.6 m clear of it. It
        // spans y from 0.2 to 1.2.
        chassis->SetSize({1.8f, 1.0f, 4.2f});
        Part(*root, "Target", {-1.5f, 0.05f, 0});
        Part(*root, "Door", {-0.9f, 0, 0.8f});
        GameObject* driver = Part(*root, "Driver", {-0.4f, 0, 0});
        for (const char* n : {"SittingPlace", "IKPosition"}) Part(*driver, n, {0, 0.1f, 0});
        for (const char* n : {"LeftHandGoal", "RightHandGoal", "LeftFootGoal", "RightFootGoal"})
            Part(*driver, n, {0, 0.8f, 0.5f});
        Part(*driver, "LookPos", {0, 1.2f, 5});
        auto* rb = root->AddComponent<Rigidbody>();
        rb->SetMass(1200);
        // A kinematic body ignores gravity, which keeps the chassis 0.2 m above the ground with
        // nothing under it.
        rb->SetKinematic(true);
        root->AddComponent<CarController>();
        return root;
    }

    // The position is relative to the parent: SittingPlace at (0, 0.1, 0) under Driver ends up 0.4
    // m left of the car's middle.
    static GameObject* Part(GameObject& parent, const char* name, const Vector3& at) {
        GameObject* g = GameObject::Create(name, parent.transform());
        g->transform()->SetLocalPosition(at);
        return g;
    }

    void BuildCharacter() {
        human = GameObject::Create("MainMale_Free");
        human->transform()->SetPosition(start);
        auto* capsule = human->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0, 0.9f, 0});
        capsule->SetRadius(0.3f);
        // Half of 1.8 is the centre height of 0.9, so the object's origin is at the feet.
        capsule->SetHeight(1.8f);
        auto* rb = human->AddComponent<Rigidbody>();
        // Keeps physics from tipping the capsule over.
        rb->SetFreezeRotation(true);
        // The agent starts switched off, so it does not steer the character until something
        // enables it.
        human->AddComponent<NavAgent>()->SetEnabled(false);
        human->AddComponent<Animator>()->SetController("ThirdPersonAnimatorController");
        human->AddComponent<ThirdPersonCharacter>();
        human->AddComponent<ThirdPersonUserControl>();
        control = human->AddComponent<AICharacterControl>();
        control->EnterExitFree = GameObject::Create("EnterExitFree");
        control->EnterExitCar = GameObject::Create("EnterExitCar");
        control->humanControllers = GameObject::Create("HumanControllers");
        control->vehicleCanvas = GameObject::Create("DrivingControls");
        control->vehicleCamera = GameObject::Create("ChaseCamera");
        control->MultipurposeCameraRig = GameObject::Create("MultipurposeCameraRig");
        control->hand = GameObject::Create("Hand");
    }

    // The body trigger copy ("Colliders/Body(Clone)") of a car.
    static Collider* BodyTrigger(GameObject* car) {
        // The results of both lookups are used unchecked, so the copy must already exist: call
        // this after Load.
        return car->transform()->Find("Colliders/Body(Clone)")->gameObject()->GetComponent<Collider>();
    }
    static GameObject* PartOf(GameObject* car, const char* path) {
        return car->transform()->Find(path)->gameObject();
    }
    // With just one of the two buttons active, this and ButtonsHidden are both false, so a mixed
    // state fails either check.
    bool ButtonsShown() const {
        return control->EnterExitFree->activeSelf() && control->EnterExitCar->activeSelf();
    }
    bool ButtonsHidden() const {
        return !control->EnterExitFree->activeSelf() && !control->EnterExitCar->activeSelf();
    }

    // Read while the scene is built, so a test that wants another place changes it before Load.
    // The height leaves a 2 cm gap under the feet.
    Vector3 start{-30, 0.02f, 0};
    // Filled in the order of carsAt, so cars[1] is "Car1". The scene owns the objects.
    std::vector<GameObject*> cars;
    GameObject* human = nullptr;
    AICharacterControl* control = nullptr;
};

}  // namespace tv::test
