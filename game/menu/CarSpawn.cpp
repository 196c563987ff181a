/*
 * Puts the player's vehicles into a map from choices made earlier in the garage. The car index
 * comes from the profile under a key that depends on the garage last used, the motorbike index
 * from HumanController, and both go through Spawn, which checks them against their template lists.
 * Only then is the chase camera given its car and switched off.
 */
#include "game/menu/CarSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/HumanController.h"
#include "game/menu/ModeManager.h"
#include "game/paint/BodyTexture.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/vehicle/ChaseCamera.h"

std::string CarSpawn::SelectedCarKey() {
    return ProfileKeys::GarageSelectedCar(Profile::GetInt(ProfileKeys::UsingGarage));
}

void CarSpawn::Start() {
    tv::GameObject* chase = tv::GameObject::Find(tv::ChaseCamera::kObjectName);
    carIndex = Profile::GetInt(SelectedCarKey());
    const tv::Vector3 at = transform()->position();
    // An unusable index leaves car empty; the body step is then skipped and the camera is handed
    // null.
    car = Spawn(Cars, carIndex, at, "car");
    // The body shows the texture the garage saved for this car.
    if (tv::GameObject* c = car.get())
        if (tv::Transform* body = c->transform()->Find("Body"))
            body->gameObject()->AddComponent<BodyTexture>();
    const std::string& mode = ModeManager::usingMode;
    if (mode == "Normal" || mode == "Night")
        bike = Spawn(Bikes, HumanController::SelectedBike, at + tv::Vector3{kBikeOffsetX, 0, 0}, "motorbike");
    // Reported only after both spawns, so a map without the camera still gets its vehicles.
    if (!chase) {
        tv::Log::Error("CarSpawn: no chase camera \"{}\" in the map", tv::ChaseCamera::kObjectName);
        return;
    }
    if (auto* follow = chase->GetComponent<tv::ChaseCamera>()) follow->SetPlayerCar(car.get());
    chase->SetActive(false);
}

tv::GameObject* CarSpawn::Spawn(const std::vector<std::shared_ptr<const tv::Prefab>>& list, int index,
                                const tv::Vector3& at, const char* what) const {
    // The index was chosen outside this map, so it may not fit the list: index 3 in a list of 3 is
    // refused, as is an entry that holds no template. The callers go on with an empty reference.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) {
        tv::Log::Error("CarSpawn: no {} template at index {} (the list holds {})", what, index, list.size());
        return nullptr;
    }
    return tv::Instantiate(*list[static_cast<size_t>(index)], at, tv::Quaternion{1, 0, 0, 0});
}

void CarSpawn::VisitFields(tv::FieldVisitor& v) const {
    v.Field("carIndex", carIndex);
    const tv::GameObject* c = car.get();
    const tv::GameObject* b = bike.get();
    v.Field("car", c ? c->name : std::string());
    v.Field("bike", b ? b->name : std::string());
    // How far each vehicle now stands from where it was put (-1 without it).
    const tv::Vector3 at = transform()->position();
    // Each vehicle is measured from its own starting place, so the motorbike's 4 units of offset
    // do not count as distance travelled.
    v.Field("carDistance", c ? tv::Distance(c->transform()->position(), at) : -1.f);
    v.Field("bikeDistance",
            b ? tv::Distance(b->transform()->position(), at + tv::Vector3{kBikeOffsetX, 0, 0}) : -1.f);
}
