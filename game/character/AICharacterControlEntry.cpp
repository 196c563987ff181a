// The way in: walking to the entry point, the entry animation with the door following the hand,
// the slide into the seat, and the seated set-up that hands over to the driving controls.
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AICharacterControl.h"
#include "game/character/ThirdPersonUserControl.h"
#include "packages/motorbike/BikeController.h"
#include "packages/motorbike/RiderAnimation.h"
#include "packages/vehicle/CarController.h"
#include "packages/walker/ThirdPersonCharacter.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace tv;

namespace {

constexpr float kSlideSpeed = 1;    // metres per second into the seat and out of it
// At 200, a frame of 5 ms or longer closes the whole gap (200 * 0.02 = 4, clamped to 1), so the
// turn is a snap at ordinary frame rates; a frame of 2.5 ms closes half of it.
constexpr float kSeatTurn = 200;    // share of the gap to the seat's rotation closed per second
constexpr float kAtPoint = 1e-10f;  // squared metres
constexpr float kDoorOpening = 8, kDoorClosing = 10, kDoorOpenMax = 20;  // degrees (per second)

void Show(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}

void SetInput(Component& on, bool enabled) {
    if (auto* input = on.GetComponent<ThirdPersonUserControl>()) input->SetEnabled(enabled);
}

}  // namespace

// Begins an entry. Clearing isCanUseEnterExit locks out a second request until the seated set-up
// sets it again. The agent is switched on before it gets its destination, and the distance is
// taken after that because it is read from the agent's path.
void AICharacterControl::SetTargetPosition() {
    if (!isCanUseEnterExit || isSitting) return;
    isCanUseEnterExit = false;
    NavAgent* a = agent.get();
    if (a) a->SetEnabled(true);
    SetInput(*this, false);
    const GameObject* goal = currentVehicle == "Car"    ? target.get()
                             : currentVehicle == "Bike" ? targetBike.get()
                                                        : nullptr;
    if (a && goal) a->SetDestination(goal->transform()->position());
    // A short enough gap leaves the rest to the walk; a longer one, infinity included, skips walk
    // and clip and seats the character at once.
    if (CalculateDistanceDestinationtoGoal() <= distanceforTeleport) return;
    if (currentVehicle == "Car")
        TeleporttoSeat();
    else if (currentVehicle == "Bike")
        TeleporttoSeatBike();
}

// Measures from the end of the path, not from the character: the gap that would remain once the
// walk is done. With no goal the answer is 0, so that SetTargetPosition doesn't teleport.
float AICharacterControl::CalculateDistanceDestinationtoGoal() const {
    const NavAgent* a = agent.get();
    const GameObject* goal = currentVehicle == "Car"    ? target.get()
                             : currentVehicle == "Bike" ? targetBike.get()
                                                        : nullptr;
    if (!goal) return 0;
    // Without a complete path the walk would never start (it waits for one): walking is
    // impossible, as when the reachable end lies too far from the goal.
    if (!a || a->pathStatus() != NavPathStatus::Complete) return std::numeric_limits<float>::infinity();
    return glm::distance(a->pathEndPosition(), goal->transform()->position());
}

// Does without the entry clip, so it makes the OptionsSitting call that otherwise comes from clip
// code 2 in EnterAnimOptions.
void AICharacterControl::TeleporttoSeat() {
    CloseCharacterComponents();
    OptionsSitting();
}

void AICharacterControl::TeleporttoSeatBike() {
    isCanUseEnterExit = false;
    if (NavAgent* a = agent.get()) a->SetEnabled(true);
    SetInput(*this, false);
    CloseCharacterComponents();
    OptionsSittingBike();
}

// Ends the walk and lets the clip take over. The agent is stopped while still enabled, then the
// character is put on the entry point and turned with it before the clip starts, so that the clip
// plays from a known place. isPlayingEnterorExit selects the opening branch of DoorRotate; sitting
// down follows from the clip's codes in EnterAnimOptions.
void AICharacterControl::EntertoCar() {
    if (ThirdPersonCharacter* c = character.get()) c->Move(Vec3::zero, false, false);
    if (NavAgent* a = agent.get()) a->Stop();
    if (const GameObject* t = target.get()) transform()->SetPosition(t->transform()->position());
    LookatTheCar();
    CloseCharacterComponents();
    if (Animator* anim = animator.get()) {
        anim->SetBool("CarEnter", true);
        anim->Play("Entering Car");
    }
    isPlayingEnterorExit = true;
    isDoorRotating = true;
    hasPath = false;
}

// Same order as for the car, but with no door to move; the clip's codes go to
// EnterAnimOptionsBike.
void AICharacterControl::EntertoBike() {
    if (ThirdPersonCharacter* c = character.get()) c->Move(Vec3::zero, false, false);
    if (NavAgent* a = agent.get()) a->Stop();
    if (const GameObject* t = targetBike.get()) transform()->SetPosition(t->transform()->position());
    LookatTheBike();
    CloseCharacterComponents();
    if (Animator* anim = animator.get()) {
        anim->SetBool("BikeEnter", true);
        anim->Play("Enter Bike");
    }
    isPlayingEnterorExit = true;
    hasPath = false;
}

// Angle in degrees, signed by the up component of the cross product: from {0, 0, 1} to {1, 0, 0}
// that product is {0, 1, 0}, giving +90, and the other way round -90. A zero-length vector gives
// 0, and the clamp keeps a rounded cosine such as 1.0000001 from turning acos into NaN.
float AICharacterControl::SignedYaw(const Vector3& from, const Vector3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    float angle = 0;
    if (lengths >= 1e-15f)
        angle = glm::degrees(std::acos(std::clamp(glm::dot(from, to) / lengths, -1.f, 1.f)));
    return glm::cross(from, to).y < 0 ? -angle : angle;
}

// Takes over the heading of the entry point, rather than turning to look at it, by a turn about
// the world's up axis.
void AICharacterControl::LookatTheCar() {
    if (const GameObject* t = target.get())
        transform()->Rotate({0, SignedYaw(transform()->forward(), t->transform()->forward()), 0},
                            Space::World);
}

void AICharacterControl::LookatTheBike() {
    if (const GameObject* t = targetBike.get())
        transform()->Rotate({0, SignedYaw(transform()->forward(), t->transform()->forward()), 0},
                            Space::World);
}

// Turns off what would move or block the character on its own, so that clip, slide and seat can
// place it through the transform. OpenCharacterComponents leaves the agent off; SetTargetPosition
// switches it on for the next walk.
void AICharacterControl::CloseCharacterComponents() {
    detectVehicleCount = 0;
    if (NavAgent* a = agent.get()) a->SetEnabled(false);
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    if (auto* body = GetComponent<Rigidbody>()) body->SetKinematic(true);
    SetInput(*this, false);
}

void AICharacterControl::OpenCharacterComponents() {
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetKinematic(false);
        // At rest: while kinematic the body only followed the seat, and a vehicle put somewhere
        // else at once (placed, or put back on its wheels) would otherwise throw it that far
        // again in every step.
        body->SetVelocity(Vec3::zero);
    }
    SetInput(*this, true);
}

// Takes one frame's step: at 1 m/s, 0.02 s covers 2 cm. The seat's place is read anew on each
// call, so a moving vehicle is followed. The flag drops once less than 0.01 mm is left, the square
// root of kAtPoint.
void AICharacterControl::SeatApproach(const GameObject* seat) {
    if (!seat) return;
    Transform* me = transform();
    const Transform* s = seat->transform();
    const float dt = Time::deltaTime;
    if (isLerpingtoSeat) {
        me->SetPosition(MoveTowards(me->position(), s->position(), kSlideSpeed * dt));
        me->SetRotation(glm::slerp(me->rotation(), s->rotation(), std::clamp(kSeatTurn * dt, 0.f, 1.f)));
    }
    if (glm::distance2(me->position(), s->position()) < kAtPoint) isLerpingtoSeat = false;
}

// Unlike the seat, the goal here is a fixed world point, stored when the exit began.
void AICharacterControl::ExitApproach() {
    Transform* me = transform();
    if (isLerpingtoExitTarget)
        me->SetPosition(MoveTowards(me->position(), exitTargetPosition, kSlideSpeed * Time::deltaTime));
    if (glm::distance2(me->position(), exitTargetPosition) < kAtPoint) isLerpingtoExitTarget = false;
}

// Aims the door by the hand, then adds doorOffset. Left to itself the offset grows from 0 to 20
// degrees in 2.5 s on the way in, and on the way out shrinks from the 40 set in OptionsSitting to
// 0 in 4 s.
void AICharacterControl::DoorRotate() {
    GameObject* d = door.get();
    const GameObject* h = hand.get();
    if (!d || !h) return;
    const float dt = Time::deltaTime;
    if (isPlayingEnterorExit)
        doorOffset = std::min(doorOffset + kDoorOpening * dt, kDoorOpenMax);
    else
        doorOffset = std::max(doorOffset - kDoorClosing * dt, 0.f);
    Transform* t = d->transform();
    const Vector3 at = t->position(), grip = h->transform()->position();
    // The hand's height is replaced by the door's, so that a raised or lowered hand can't tip the
    // door. With the hand straight above or below the door's origin no direction is left, and the
    // rotation is not rebuilt.
    const Vector3 look = at - Vector3{grip.x, at.y, grip.z};
    if (glm::length2(look) > 1e-12f) t->SetRotation(LookRotation(look));
    t->SetLocalEulerAngles({0, t->localEulerAngles().y + doorOffset, 0});
    const float yaw = t->localEulerAngles().y;
    // Holds the door between 0 and 90 degrees: 120 becomes 90, while 350, which is 10 degrees past
    // the closed side, becomes 0.
    if (yaw > 90 && yaw < 180)
        t->SetLocalEulerAngles({0, 90, 0});
    else if (yaw > 180 && yaw < 360)
        t->SetLocalEulerAngles({0, 0, 0});
}

void AICharacterControl::SetController(const char* name) {
    if (Animator* anim = animator.get()) anim->SetController(name);
}

void AICharacterControl::ShowObstacle(NavObstacle* o, bool shown) {
    if (o) o->SetEnabled(shown);
}

// Common end of the teleport and the entry clip. enabledIK starts the driver's pose in
// OnAnimatorIK and is also what the car's exit check asks for; isCanUseEnterExit opens the way for
// that exit.
void AICharacterControl::OptionsSitting() {
    isSitting = true;
    SetController("MainMaleDriver");
    if (const GameObject* seat = IKPosition.get()) transform()->SetPosition(seat->transform()->position());
    isDoorRotating = false;
    enabledIK = true;
    isCanUseEnterExit = true;
    ActivePassiveCarController(true);
    if (CarController* car = playerCar.get()) car->canControl = true;
    ShowObstacle(obstacle.get(), false);
    doorOffset = 40;
}

// The name is searched for a part, so a suffix does no harm; without a match or a bike the current
// controller stays. The pose comes from RiderAnimation, and enabledIK is left alone.
void AICharacterControl::OptionsSittingBike() {
    BikeController* bike = playerBike.get();
    if (bike) bike->activeControl = true;
    isSitting = true;
    const std::string name = bike ? bike->gameObject()->name : std::string();
    if (name.find("Bike1") != std::string::npos)
        SetController("MotorbikeController");
    else if (name.find("Bike2") != std::string::npos || name.find("Bike3") != std::string::npos)
        SetController("MotorbikeController2");
    if (RiderAnimation* rider = bikeAnimation.get()) rider->SetEnabled(true);
    if (const GameObject* seat = IKPositionBike.get())
        transform()->SetPosition(seat->transform()->position());
    ShowObstacle(obstacleBike.get(), false);
    isCanUseEnterExit = true;
    ActivePassiveCarController(true);
}

// Serves the bike as well as the car: screen controls and camera are swapped together.
void AICharacterControl::ActivePassiveCarController(bool active) {
    if (active) {
        Show(vehicleCanvas, true);
        Show(vehicleCamera, true);
        Show(humanControllers, false);
        Show(MultipurposeCameraRig, false);
    } else {
        Show(vehicleCanvas, false);
        Show(humanControllers, true);
        Show(vehicleCamera, false);
        Show(MultipurposeCameraRig, true);
    }
}
