#pragma once
// The garage walker: the character the player walks among the cars of a garage. Its static
// fields are the garage's shared record of what the player is looking at; the menu, the car
// shop, the painter and the map start-up read and write them. They outlive the garage scene
// for the rest of the run (the objects they point at read as empty once their scene is gone).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgramWide.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

#include <string>
#include <vector>

namespace tv {
class Animator;
class CharacterMover;
class Collider;
}  // namespace tv

class HumanController : public tv::Component {
public:
    // Index, in the car spawner's car list, of the car last touched.
    static inline tv::ProgramWide<int> SelectedCar{0};
    // The bike chosen for the trunk, 0..2.
    static inline tv::ProgramWide<int> SelectedBike{0};
    // A jump is requested; the walker clears it when it jumps.
    static inline tv::ProgramWide<bool> JumpBool{false};
    // Material and "Body" object of the touched car; the painter paints only this body.
    static inline tv::ProgramWide<tv::Ref<tv::Material>> bodyMaterial;
    static inline tv::ProgramWide<tv::Ref<tv::GameObject>> carBody_Obj;
    // The cover of the touched car.
    static inline tv::ProgramWide<tv::Ref<tv::GameObject>> LookingCloth;
    // Cover and lock marker of the car last selected in this garage, shown uncovered at start.
    static inline tv::ProgramWide<tv::Ref<tv::GameObject>> lastEnterCarCloth_Obj;
    static inline tv::ProgramWide<tv::Ref<tv::GameObject>> lastEnterCarLock_Obj;

    // The character's capsule mover and animator ("Blend" 0..1 walk blend, "IsGrounded").
    tv::Ref<tv::CharacterMover> controller;
    tv::Ref<tv::Animator> HumanAnimator;
    // The main camera: its transform turns the stick into world directions.
    tv::Ref<tv::GameObject> _mainCamera;
    tv::Transform* _transform = nullptr;
    float speed = 6;      // metres per second
    float jumpSpeed = 8;  // metres per second upward
    float gravity = 20;   // metres per second squared
    // x and z: the stick; y: the vertical velocity.
    tv::Vector3 inputVector{0, 0, 0};
    // The horizontal velocity in world space.
    tv::Vector3 movementVector{0, 0, 0};
    tv::Ref<tv::GameObject> SelectCar_Button, Paint_Button, SelectBike_Button, LookCar_Button,
        CloseCar_Button, BuyCar_Button, CarValue_Obj;
    // The car spawn holder with the template lists (CarTemplates).
    tv::Ref<tv::GameObject> CarSpawn_Obj;
    std::vector<std::string> carNames;
    std::vector<std::string> bikeNames;
    int touchedBike = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(tv::Collider& other) override;
    void OnTriggerExit(tv::Collider& other) override;
    // Bound to the jump button.
    void Jump();
    // Bound to the bike selection button: the touched bike goes in the car's trunk.
    void SelectBike();

    void VisitFields(tv::FieldVisitor& v) const override {
        v.Field("SelectedCar", SelectedCar.get());
        v.Field("SelectedBike", SelectedBike.get());
        v.Field("JumpBool", JumpBool.get());
        const tv::GameObject* cloth = LookingCloth->get();
        v.Field("LookingCloth", cloth ? cloth->name : std::string());
        v.Field("touchedBike", touchedBike);
    }

private:
    void CarNameDetecting();
    void CloseLastEnterCarCloth();
    void LastEnterCarBodyGetTexture(tv::GameObject& car);
    // Records the car whose cover is `cloth`, with its "Body" object.
    void TouchCar(tv::GameObject& cloth, tv::GameObject& body);
};
