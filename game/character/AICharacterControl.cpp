/*
 * Finds the vehicle in reach and takes the character into it frame by frame. Body triggers fill
 * targets and bodies; a press of the button picks the nearest target, loads that vehicle's parts
 * through AssignObjects, sets currentVehicle and starts the walk. Update then feeds the walking
 * motor until the agent arrives, starts the entry, and runs the approach, door and seat steps that
 * the flags ask for. currentVehicle selects the car or bike side, since parts of an earlier
 * vehicle can stay assigned. StopTheSystem skips the walk and seats the character in the tagged
 * car.
 */
#include "game/character/AICharacterControl.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "game/character/DetectBody.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/menu/Options.h"
#include "game/phone/Phone.h"
#include "packages/motorbike/BikeController.h"
#include "packages/motorbike/RiderAnimation.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DashboardRelay.h"
#include "packages/vehicle/DrivingControls.h"
#include "packages/walker/ThirdPersonCharacter.h"

#include <algorithm>
#include <limits>

using namespace tv;

namespace {

constexpr float kPhoneCheckPeriod = 0.25f;
constexpr float kStoppedSpeed = 0.2f;  // km/h

void Show(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}

bool IsVehicleBody(const std::string& name) {
    return name == "Body(Clone)" || name == "Body" || name == "BodyBike";
}

// Returns a reference, so the empty case needs a list that outlives the call; a null trigger or
// one without a DetectBody yields no parts.
const std::vector<Ref<GameObject>>& PartsOf(const GameObject* trigger) {
    static const std::vector<Ref<GameObject>> none;
    const DetectBody* d = trigger ? trigger->GetComponent<DetectBody>() : nullptr;
    return d ? d->childs : none;
}

GameObject* RootOf(const GameObject& g) { return g.transform()->root()->gameObject(); }

}  // namespace

void AICharacterControl::Start() {
    agent = GetComponentInChildren<NavAgent>(true);
    character = GetComponent<ThirdPersonCharacter>();
    animator = GetComponent<Animator>();
    bikeAnimation = GetComponent<RiderAnimation>();
    Show(vehicleCanvas, false);
    if (NavAgent* a = agent.get()) {
        // The walking motor moves the character by the agent's wish; the agent keeps up with
        // where the character actually is and never turns it (the motor does).
        a->updatePosition = false;
        a->updateRotation = false;
    }
    InvokeRepeating([this] { CheckIsPhoneOpen(); }, 0, kPhoneCheckPeriod);
}

void AICharacterControl::ShowButtons(bool shown) {
    Show(EnterExitFree, shown);
    Show(EnterExitCar, shown);
}

// Polled four times a second from Start, so opening the phone hides the buttons within about a
// quarter second and closing it brings them back if a vehicle is still in reach.
void AICharacterControl::CheckIsPhoneOpen() { ShowButtons(isInArea && !Phone::isOpenPhone); }

// A rider thrown off a motorbike still belongs to it and is put back on when it gets up: the
// triggers its tumbling body passes through are no vehicles in reach.
void AICharacterControl::OnTriggerEnter(Collider& other) {
    GameObject* g = other.gameObject();
    if (RiderAnimation::isRagdoll || !IsVehicleBody(g->name)) return;
    ++detectVehicleCount;
    isInArea = true;
    ShowButtons(true);
    AddRemoveTarget(PartsOf(g), true);
    // CalculateNearestTarget pairs bodies with targets by index, so a vehicle's part list has to
    // contribute exactly one entry point; two or none would shift the pairs after it.
    bodies.emplace_back(g);
}

void AICharacterControl::OnTriggerExit(Collider& other) {
    GameObject* g = other.gameObject();
    if (RiderAnimation::isRagdoll || !IsVehicleBody(g->name)) return;
    // Bodies can overlap: between two cars the count is 2, leaving one makes it 1 and the buttons
    // stay, and the last exit hides them.
    if (--detectVehicleCount <= 0) {
        isInArea = false;
        ShowButtons(false);
    }
    AddRemoveTarget(PartsOf(g), false);
    if (auto it = std::find(bodies.begin(), bodies.end(), g); it != bodies.end()) bodies.erase(it);
}

// Picks entry points by name and ignores the other parts. Removal takes out one matching entry and
// does nothing when the object isn't in the list.
void AICharacterControl::AddRemoveTarget(const std::vector<Ref<GameObject>>& list, bool isAdd) {
    for (const Ref<GameObject>& part : list) {
        GameObject* t = part.get();
        if (!t || (t->name != "Target" && t->name != "TargetBike")) continue;
        if (isAdd)
            targets.emplace_back(t);
        else if (auto it = std::find(targets.begin(), targets.end(), t); it != targets.end())
            targets.erase(it);
    }
}

void AICharacterControl::EnterExitButton() {
    if (RiderAnimation::isRagdoll) return;
    // Done before the seated check, so a press to get out also refreshes the choice and its parts
    // when a vehicle is in reach.
    if (!targets.empty()) {
        CalculateNearestTarget();
        ButtonOptions();
    }
    if (isSitting) {
        if (currentVehicle == "Car")
            CheckisExitGroundEmpty();
        else if (currentVehicle == "Bike")
            CheckisExitGroundEmptyBike();
        return;
    }
    if (targets.empty() || !nearestTarget) return;
    // The tags are read from the vehicle's root, not from the entry point; a root with neither tag
    // is ignored and no walk starts.
    GameObject* root = RootOf(*nearestTarget);
    ChaseCamera* view = vehicleCameraController.get();
    if (root->CompareTag("PlayerCar")) {
        currentVehicle = "Car";
        if (view && playerCar) view->SetPlayerCar(playerCar->gameObject());
    } else if (root->CompareTag("PlayerBike")) {
        currentVehicle = "Bike";
        if (view && playerBike) view->SetPlayerCar(playerBike->gameObject());
    } else {
        return;
    }
    SetTargetPosition();
}

void AICharacterControl::CalculateNearestTarget() {
    const Vector3 at = transform()->position();
    // A target that is gone counts as infinitely far, so a live one wins: with infinity, 4 and 2.5
    // metres the index moves 0, 1, 2. On a tie the earlier entry stays.
    const auto distance = [&](size_t i) {
        const GameObject* t = targets[i].get();
        return t ? glm::distance(at, t->transform()->position()) : std::numeric_limits<float>::infinity();
    };
    size_t best = 0;
    for (size_t i = 1; i < targets.size(); ++i)
        if (distance(i) < distance(best)) best = i;
    GameObject* choice = targets[best].get();
    // Null only when no listed target is left; the previous choice and its parts then stay.
    if (!choice) return;
    GameObject* root = RootOf(*choice);
    if (Options* o = options.get()) o->Player = root;
    if (DashboardRelay* relay = dashboard.get()) {
        if (root->CompareTag("PlayerCar"))
            relay->SetVehicle("Car", root->GetComponent<CarController>());
        else if (root->CompareTag("PlayerBike"))
            relay->SetVehicle("Bike", root->GetComponent<BikeController>());
    }
    nearestTarget = choice;
    AssignObjects(PartsOf(best < bodies.size() ? bodies[best].get() : nullptr));
}

void AICharacterControl::ButtonOptions() {
    GameObject* t = nearestTarget.get();
    GameObject* root = t ? RootOf(*t) : nullptr;
    if (root && root->CompareTag("PlayerBike"))
        if (DrivingControls* buttons = drivingButtons.get())
            buttons->bikeController = root->GetComponent<BikeController>();
}

// Sorts a vehicle's parts into fields. Tag and name are tested separately, so one object can
// supply both a controller and a named part. Names missing from the list leave their field at its
// old value, and the rider's own parts are skipped when the character has no RiderAnimation.
void AICharacterControl::AssignObjects(const std::vector<Ref<GameObject>>& list) {
    RiderAnimation* rider = bikeAnimation.get();
    for (const Ref<GameObject>& part : list) {
        GameObject* t = part.get();
        if (!t) continue;
        if (t->CompareTag("PlayerCar")) {
            playerCar = t->GetComponent<CarController>();
        } else if (t->CompareTag("PlayerBike")) {
            playerBike = t->GetComponent<BikeController>();
            if (rider) {
                rider->bike = t;
                rider->rider = gameObject();
            }
        }
        const std::string& n = t->name;
        if (n == "Target")
            target = t;
        else if (n == "TargetBike")
            targetBike = t;
        else if (n == "SittingPlace")
            sittingPlace = t;
        else if (n == "SittingPlaceBike")
            sittingPlaceBike = t;
        else if (n == "IKPosition")
            IKPosition = t;
        else if (n == "IKPositionBike") {
            IKPositionBike = t;
            if (rider) rider->ridingAnchor = t;
        } else if (n == "LeftFootGoal")
            leftFootIKGoal = t;
        else if (n == "RightFootGoal")
            rightFootIKGoal = t;
        else if (n == "LeftHandGoal")
            leftHandIKGoal = t;
        else if (n == "RightHandGoal")
            rightHandIKGoal = t;
        else if (n == "LookPos")
            LookPos = t;
        else if (n == "Door")
            door = t;
        else if (n == "Body")
            obstacle = t->GetComponent<NavObstacle>();
        else if (n == "BodyBike")
            obstacleBike = t->GetComponent<NavObstacle>();
        else if (rider && n == "Righthandle")
            rider->rightHand = t;
        else if (rider && n == "Lefthandle")
            rider->leftHand = t;
        else if (rider && n == "Rightfoot")
            rider->rightFoot = t;
        else if (rider && n == "Leftfoot")
            rider->leftFoot = t;
        else if (rider && n == "Hiter")
            rider->eventPoint = t;
        else if (rider && n == "CrashSound")
            rider->crashSound = t->GetComponent<AudioSource>();
    }
}

// Sets hasPath only at the end of the frame, so Update first compares the remaining distance a
// frame after it saw the completed path. pathCheckQueued_ keeps a second routine from being queued
// while this one waits.
Routine AICharacterControl::MarkPathAtEndOfFrame() {
    co_await EndOfFrame{};
    pathCheckQueued_ = false;
    hasPath = true;
}

void AICharacterControl::Update() {
    NavAgent* a = agent.get();
    if (a && a->isActiveAndEnabled() && a->pathStatus() == NavPathStatus::Complete && !hasPath &&
        !pathCheckQueued_) {
        pathCheckQueued_ = true;
        StartCoroutine(MarkPathAtEndOfFrame());
    }
    if (hasPath && a) {
        // The agent doesn't move the character itself, so its desired velocity goes to the walking
        // motor until the stopping distance is reached; then currentVehicle decides which entry
        // runs.
        if (a->remainingDistance() > a->stoppingDistance) {
            if (ThirdPersonCharacter* c = character.get()) c->Move(a->desiredVelocity(), false, false);
        } else if (currentVehicle == "Car") {
            EntertoCar();
        } else if (currentVehicle == "Bike") {
            EntertoBike();
        }
    }
    if (isMovetoSeat) SeatApproach(currentVehicle == "Car" ? sittingPlace.get() : sittingPlaceBike.get());
    if (isMovetoExitTarget) ExitApproach();
    if (isDoorRotating && !isSitting) DoorRotate();
    // Copied every frame so the driver keeps to the moving car's seat in position and rotation.
    if (isSitting && currentVehicle == "Car")
        if (const GameObject* seat = IKPosition.get())
            transform()->SetPositionAndRotation(seat->transform()->position(), seat->transform()->rotation());
    if (playerCar && currentVehicle == "Car")
        SpeedGate(playerCar->speed());
    else if (playerBike && currentVehicle == "Bike")
        SpeedGate(playerBike->speed());
}

// Exactly 0.2 km/h changes nothing: 0.1 opens the gate, 0.3 shuts it, and 0.2 keeps the last
// state. While the character isn't seated the flag isn't touched here.
void AICharacterControl::SpeedGate(float speed) {
    if (!isSitting) return;
    if (speed < kStoppedSpeed)
        isCanUseEnterExit = true;
    else if (speed > kStoppedSpeed)
        isCanUseEnterExit = false;
}

void AICharacterControl::OnAnimationEvent(const AnimationEvent& event) {
    if (event.functionName == "EnterAnimOptions")
        EnterAnimOptions(event.intParameter);
    else if (event.functionName == "EnterAnimOptionsBike")
        EnterAnimOptionsBike(event.intParameter);
}

// The car's parts are loaded first, from the first child of its "Colliders" object, because no
// trigger or button press need have loaded them. Without such a car the old parts stay and the
// later steps still run. currentVehicle must end up "Car", or Update would neither hold the driver
// to the seat nor check the car's speed.
void AICharacterControl::StopTheSystem() {
    GameObject* car = GameObject::FindWithTag("PlayerCar");
    Transform* holder = car ? car->transform()->Find("Colliders") : nullptr;
    if (holder && holder->childCount() > 0) AssignObjects(PartsOf(holder->GetChild(0)->gameObject()));
    CloseCharacterComponents();
    OptionsSitting();
    ShowButtons(false);
    if (auto* input = GetComponent<ThirdPersonUserControl>()) input->SetEnabled(false);
    currentVehicle = "Car";
}

void AICharacterControl::VisitFields(FieldVisitor& v) const {
    v.Field("currentVehicle", currentVehicle);
    v.Field("hasPath", hasPath);
    v.Field("isSitting", isSitting);
    v.Field("isPlayingEnterorExit", isPlayingEnterorExit);
    v.Field("isCanUseEnterExit", isCanUseEnterExit);
    v.Field("isDoorRotating", isDoorRotating);
    v.Field("doorOffset", doorOffset);
    v.Field("enabledIK", enabledIK);
    v.Field("isInArea", isInArea);
    v.Field("detectVehicleCount", detectVehicleCount);
    v.Field("targets", static_cast<int>(targets.size()));
    v.Field("bodies", static_cast<int>(bodies.size()));
    const GameObject* n = nearestTarget.get();
    // Entry points share the names "Target" and "TargetBike", so the root's name is reported to
    // tell vehicles apart.
    v.Field("nearestTarget", n ? RootOf(*n)->name : std::string());
    v.Field("isMovetoSeat", isMovetoSeat);
    v.Field("isMovetoExitTarget", isMovetoExitTarget);
}
