/*
 * Walks the player's character through a garage and records the vehicle it touches. Start reads
 * the template names, then uncovers the car last selected in this garage, which needs those names.
 * Update turns stick, jump request and gravity into one move per frame. Trigger contacts fill the
 * shared static fields and show the matching buttons; leaving a trigger hides the button but keeps
 * the record, so other screens can still use it.
 */
#include "game/character/HumanController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/CarTemplates.h"
#include "game/menu/TextNote.h"
#include "game/paint/BodyTextureFile.h"
#include "game/profile/CarName.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <glm/gtx/norm.hpp>

using namespace tv;

namespace {

void Show(const Ref<GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

// The last index holding `name`, or `previous` when none does.
int LastIndexOf(const std::vector<std::string>& names, const std::string& name, int previous) {
    // Searching from the end makes the later entry win when two templates share a name.
    for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return previous;
}

GameObject* FirstChild(GameObject& g) {
    return g.transform()->childCount() > 0 ? g.transform()->GetChild(0)->gameObject() : nullptr;
}

Material* MaterialOf(GameObject& g) {
    auto* r = g.GetComponent<MeshRenderer>();
    return r ? r->material() : nullptr;
}

}  // namespace

void HumanController::Start() {
    _transform = transform();
    controller = GetComponent<CharacterMover>();
    _mainCamera = GameObject::FindWithTag("MainCamera");
    CarNameDetecting();
    CloseLastEnterCarCloth();
    for (auto* button : {&SelectCar_Button, &Paint_Button, &SelectBike_Button, &LookCar_Button,
                         &CloseCar_Button, &BuyCar_Button, &CarValue_Obj})
        Show(*button, false);
}

void HumanController::CarNameDetecting() {
    carNames.clear();
    bikeNames.clear();
    const CarTemplates* templates = CarSpawn_Obj ? CarSpawn_Obj->GetComponent<CarTemplates>() : nullptr;
    if (!templates) {
        Log::Error("HumanController: the car spawn holder has no template lists");
        return;
    }
    // A missing template still takes an empty entry, because the position in this list is the
    // index stored in SelectedCar and in the profile.
    for (const auto& car : templates->Cars) carNames.push_back(car ? car->name : std::string());
    // Always adds three entries, matching the 0..2 range of SelectedBike, even when fewer bikes
    // are listed.
    for (size_t i = 0; i < 3; ++i)
        bikeNames.push_back(i < templates->Bikes.size() && templates->Bikes[i] ? templates->Bikes[i]->name
                                                                               : std::string());
}

void HumanController::CloseLastEnterCarCloth() {
    const std::string& scene = gameObject()->scene()->name();
    const char* key = nullptr;
    if (scene == "Garage" && Profile::GetBool(ProfileKeys::isEverEnterCarinGarage))
        key = ProfileKeys::Garage1SelectedCar;
    else if (scene == "Garage2" && Profile::GetBool(ProfileKeys::isEverEnterCarinGarage2))
        key = ProfileKeys::Garage2SelectedCar;
    // Neither garage has a car to uncover until one has been entered there, so the stored index is
    // not read before that.
    if (!key) return;
    const int index = Profile::GetInt(key);
    // The index comes from the saved profile and may not fit the present car list.
    if (index < 0 || index >= static_cast<int>(carNames.size())) {
        Log::Error("HumanController: {} holds {}, outside the car list", key, index);
        return;
    }
    const std::string& name = carNames[static_cast<size_t>(index)];
    lastEnterCarCloth_Obj = GameObject::FindAny(CarName::Cloth(name));
    lastEnterCarLock_Obj = GameObject::FindAny(CarName::Lock(name));
    GameObject* cloth = lastEnterCarCloth_Obj->get();
    // The car hangs as the first child under its cover, so the cover object must stay active;
    // below, its renderer and collider are switched off instead.
    GameObject* car = cloth ? FirstChild(*cloth) : nullptr;
    if (!car) {
        Log::Error("HumanController: no cover with a car for {}", name);
        return;
    }
    car->SetActive(true);
    if (auto* r = cloth->GetComponent<MeshRenderer>()) r->SetEnabled(false);
    if (auto* c = cloth->GetComponent<BoxCollider>()) c->SetEnabled(false);
    Show(lastEnterCarLock_Obj, false);
    LastEnterCarBodyGetTexture(*car);
}

void HumanController::LastEnterCarBodyGetTexture(GameObject& car) {
    Transform* body = car.transform()->Find("Body");
    Material* material = body ? MaterialOf(*body->gameObject()) : nullptr;
    // A body that already has a texture keeps it, which also saves reading the file.
    if (!material || material->mainTexture) return;
    // A car that was selected has been looked at, which wrote its file; if it is gone all the
    // same, the body keeps its plain material.
    auto texture = std::make_shared<Texture>(1024, 1024, TextureFormat::RGB24);
    if (!BodyTextureFile::Read(car.name, *texture)) return;
    texture->name = car.name + "_Texture";
    material->mainTexture = std::move(texture);
}

void HumanController::Update() {
    CharacterMover* mover = controller.get();
    // Without a mover nothing is read, so a pending jump request stays set.
    if (!mover) return;
    Animator* animator = HumanAnimator.get();
    if (mover->isGrounded()) {
        movementVector = Vec3::zero;
        // Also resets the vertical velocity to 0 on the ground, so speed gathered in a fall does
        // not carry over. In the air this block is skipped and the last horizontal velocity goes
        // on.
        inputVector = {Input::GetAxis("Horizontal"), 0, Input::GetAxis("Vertical")};
        if (animator) animator->SetBool("IsGrounded", true);
        if (glm::length2(inputVector) > 0.001f) {
            if (_mainCamera)
                movementVector = _mainCamera->transform()->TransformDirection(inputVector);
            else
                movementVector = inputVector;
            // Flattening drops the camera's tilt without restoring the length: with the camera
            // pitched down 60 degrees, a full forward stick gives 0.5, so 3 m/s at speed 6.
            movementVector.y = 0;
            // A camera looking straight down can leave no horizontal direction, and a zero vector
            // has no rotation to look along.
            if (glm::length2(movementVector) > 0) _transform->SetRotation(LookRotation(movementVector));
            movementVector *= speed;
        }
        // Dividing by speed gives back the flattened stick length, so speed must not be zero.
        if (animator) animator->SetFloat("Blend", glm::length(movementVector) / speed);
        // Tested only on the ground, so a request made in the air waits and fires on landing. It
        // must come after inputVector is reset above, which would wipe the jump velocity.
        if (JumpBool) {
            JumpBool = false;
            inputVector.y = jumpSpeed;
            if (animator) animator->SetBool("IsGrounded", false);
        }
    }
    // Applied on the ground too: at 0.02 s a standing figure gets -0.4 m/s, which presses it onto
    // the floor. A jump starts at 8 and rises about 8 * 8 / (2 * 20) = 1.6 m.
    inputVector.y -= gravity * Time::deltaTime;
    mover->Move((movementVector + Vector3{0, inputVector.y, 0}) * static_cast<float>(Time::deltaTime));
}

void HumanController::TouchCar(GameObject& cloth, GameObject& body) {
    Show(LookCar_Button, true);
    LookingCloth = &cloth;
    bodyMaterial = MaterialOf(body);
    carBody_Obj = &body;
    // A name missing from carNames leaves SelectedCar at its former value, although the cover,
    // body and material are already the new ones.
    if (Transform* car = body.transform()->parent())
        SelectedCar = LastIndexOf(carNames, car->name(), SelectedCar);
}

void HumanController::OnTriggerEnter(Collider& other) {
    GameObject& g = *other.gameObject();
    // A covered car is met through its cover, so the search goes down to the first child's "Body".
    // An uncovered one is met through the body itself, so the next branch climbs two levels to the
    // cover.
    if (g.CompareTag("CarCloth")) {
        GameObject* car = FirstChild(g);
        Transform* body = car ? car->transform()->Find("Body") : nullptr;
        if (body) TouchCar(g, *body->gameObject());
    } else if (g.name == "Body") {
        Transform* car = g.transform()->parent();
        Transform* cloth = car ? car->parent() : nullptr;
        if (cloth) TouchCar(*cloth->gameObject(), g);
    } else if (g.name.find("BodyBike") != std::string::npos) {
        // Matches the name of the bike's topmost object, so a bike must stand at the root of the
        // scene to be recognised. Without a match touchedBike keeps its value.
        const std::string& bike = g.transform()->root()->name();
        for (int i = 2; i >= 0; --i)
            if (static_cast<size_t>(i) < bikeNames.size() && bikeNames[static_cast<size_t>(i)] == bike) {
                touchedBike = i;
                break;
            }
        Show(SelectBike_Button, true);
    }
}

void HumanController::OnTriggerExit(Collider& other) {
    GameObject& g = *other.gameObject();
    if (g.CompareTag("CarCloth") || g.name == "Body")
        Show(LookCar_Button, false);
    else if (g.name.find("BodyBike") != std::string::npos)
        Show(SelectBike_Button, false);
}

void HumanController::Jump() { JumpBool = true; }

void HumanController::SelectBike() {
    // Touching a bike sets touchedBike alone; the shared choice changes here, when the button is
    // pressed.
    SelectedBike = touchedBike;
    TextNote::TextNotification("The motorcycle will be put in the trunk of your car.", 1);
}
