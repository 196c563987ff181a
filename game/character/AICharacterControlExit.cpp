// The way out: the exit checks, the exit animations, the immediate exit where there is no ground
// beside the vehicle, and the codes the entry and exit clips call.
#include "engine/anim/Animator.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Physics.h"
#include "game/character/AICharacterControl.h"
#include "packages/motorbike/BikeController.h"
#include "packages/motorbike/RiderAnimation.h"
#include "packages/vehicle/CarController.h"

using namespace tv;

namespace {

constexpr int kExitLayers = 3;                           // the first two collision layers
constexpr float kGroundBelow = 0.5f, kSurfaceAbove = 5;  // metres along the entry point's up axis

}  // namespace

// Tests a capsule of radius 0.2 m reaching from the entry point to 1.05 m above it (0.2 - 0.2 to
// 0.85 + 0.2), moved 0.15 m back. It is laid along the entry point's own axes, so it leans with a
// tilted vehicle.
bool AICharacterControl::ExitPlaceEmpty(const Transform& entry) {
    const Vector3 p = entry.position(), up = entry.up(), back = -0.15f * entry.forward();
    return !Physics::CheckCapsule(p + 0.2f * up + back, p + 0.85f * up + back, 0.2f, kExitLayers,
                                  QueryTriggerInteraction::Ignore);
}

// Without an entry point the answer is false, which refuses the exit.
bool AICharacterControl::CheckisExitPlaceEmpty() const {
    const GameObject* t = target.get();
    return t && ExitPlaceEmpty(*t->transform());
}

bool AICharacterControl::CheckisExitPlaceEmptyBike() const {
    const GameObject* t = targetBike.get();
    return t && ExitPlaceEmpty(*t->transform());
}

namespace {

// Looks along the entry point's own down axis, so beside a vehicle on its side or roof the ray
// does not point at the world's ground.
bool GroundBelow(const Transform& entry) {
    return Physics::Raycast(entry.position(), -entry.up(), kGroundBelow, Physics::AllLayers,
                            QueryTriggerInteraction::Ignore)
        .has_value();
}

}  // namespace

// Leaves without a clip. A surface found within 5 m along the entry point's up axis becomes the
// standing place; otherwise the character stays where the caller left it. The move comes before
// OpenCharacterComponents, so that the capsule is switched on at the new place. isCanUseEnterExit
// stays set, as no clip code would set it again.
void AICharacterControl::PutOutAtOnce(const GameObject& entry) {
    SetController("ThirdPersonAnimatorController");
    const Transform& t = *entry.transform();
    if (auto hit = Physics::Raycast(t.position(), t.up(), kSurfaceAbove, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore))
        transform()->SetPosition(hit->point);
    OpenCharacterComponents();
    ResetOptions();
}

// enabledIK is set by OptionsSitting, so this acts for a seated car driver and not for a rider. A
// blocked exit place changes nothing, and the driver can try again.
void AICharacterControl::CheckisExitGroundEmpty() {
    const GameObject* t = target.get();
    if (!enabledIK || !isCanUseEnterExit || !t || !CheckisExitPlaceEmpty()) return;
    if (GroundBelow(*t->transform())) {
        // Copied now, so that ExitApproach and clip code 5 work towards one fixed point even if
        // the car rolls on.
        exitTargetPosition = t->transform()->position();
        OptionsExitAnimation();
        // Comes after the clip was started by name, and lowers the CarExit flag again in the same
        // call.
        ResetOptions();
        return;
    }
    PutOutAtOnce(*t);
    ShowObstacle(obstacle.get(), true);
    doorOffset = 0;
    if (CarController* car = playerCar.get()) car->canControl = false;
    ActivePassiveCarController(false);
}

// Does not ask for enabledIK, which the bike's seated set-up never sets. The bike's animator flags
// are lowered here because ResetOptions deals with the car's.
void AICharacterControl::CheckisExitGroundEmptyBike() {
    const GameObject* t = targetBike.get();
    if (!isCanUseEnterExit || !t || !CheckisExitPlaceEmptyBike()) return;
    if (GroundBelow(*t->transform())) {
        exitTargetPosition = t->transform()->position();
        OptionsExitAnimationBike();
        isSitting = false;
        if (Animator* anim = animator.get()) {
            anim->SetBool("BikeExit", false);
            anim->SetBool("BikeEnter", false);
        }
        return;
    }
    // The rider lets go of the bike and steps off beside it, where the exit place test found
    // room: switched on in the saddle, its capsule would start inside the bike, and the two
    // would throw each other apart.
    if (RiderAnimation* rider = bikeAnimation.get()) rider->SetEnabled(false);
    transform()->SetParent(nullptr, true);
    transform()->SetPosition(t->transform()->position());
    PutOutAtOnce(*t);
    ShowObstacle(obstacleBike.get(), true);
    if (BikeController* bike = playerBike.get()) bike->activeControl = false;
    ActivePassiveCarController(false);
}

// The on-foot controller goes in first, since the flag and the clip that follow are meant for it.
// The obstacle stays off until clip code 5, when the character stands outside.
void AICharacterControl::OptionsExitAnimation() {
    SetController("ThirdPersonAnimatorController");
    PlayExitClip(IKPosition.get(), sittingPlace.get(), "CarExit", "Exit Car");
    isDoorRotating = true;
    if (CarController* car = playerCar.get()) car->canControl = false;
    LeaveVehicle();
}

// The rider pose is switched off and the character unparented, keeping its world place, before the
// clip sets its own start, so that the bike no longer carries it along.
void AICharacterControl::OptionsExitAnimationBike() {
    SetController("ThirdPersonAnimatorController");
    if (RiderAnimation* rider = bikeAnimation.get()) rider->SetEnabled(false);
    transform()->SetParent(nullptr, true);
    PlayExitClip(sittingPlaceBike.get(), sittingPlaceBike.get(), "BikeExit", "Exit Bike");
    if (BikeController* bike = playerBike.get()) bike->activeControl = false;
    LeaveVehicle();
}

// The exit clip starts from the seat: turned as `facing`, standing at `place`.
void AICharacterControl::PlayExitClip(const GameObject* facing, const GameObject* place, const char* flag,
                                      const char* clip) {
    if (facing) transform()->SetRotation(facing->transform()->rotation());
    Animator* anim = animator.get();
    if (anim) anim->SetBool(flag, true);
    if (place) transform()->SetPosition(place->transform()->position());
    if (anim) anim->Play(clip);
    // False although a clip is playing: this puts DoorRotate into its closing branch. The entry
    // lock below is lifted by the clip's last step, code 5 for the car and 4 for the bike.
    isPlayingEnterorExit = false;
    isCanUseEnterExit = false;
}

// The driving controls give way to the on-foot ones, and the vehicles in reach are looked for anew.
void AICharacterControl::LeaveVehicle() {
    ActivePassiveCarController(false);
    targets.clear();
    bodies.clear();
}

void AICharacterControl::ResetOptions() {
    enabledIK = false;
    isSitting = false;
    if (Animator* anim = animator.get()) {
        anim->SetBool("CarExit", false);
        anim->SetBool("CarEnter", false);
    }
}

// Called with the clips' codes: 1 and 2 slide to the seat and sit down, 3 and 5 slide out and hand
// control back, 4, 6 and 7 stop or restart the door. Unknown codes do nothing.
void AICharacterControl::EnterAnimOptions(int run) {
    GameObject* d = door.get();
    switch (run) {
        case 1:
            isMovetoSeat = true;
            isLerpingtoSeat = true;
            break;
        case 2:
            if (d) d->transform()->SetLocalEulerAngles({0, 0, 0});
            OptionsSitting();
            break;
        case 3:
            isMovetoExitTarget = true;
            isLerpingtoExitTarget = true;
            break;
        case 4:
            isDoorRotating = false;
            if (d) d->transform()->SetLocalEulerAngles({0, 0, 0});
            break;
        case 5:
            OpenCharacterComponents();
            transform()->SetPosition(exitTargetPosition);
            isMovetoExitTarget = false;
            doorOffset = 0;
            isCanUseEnterExit = true;
            ShowButtons(true);
            ShowObstacle(obstacle.get(), true);
            // Keeps the heading and drops any lean taken over from the seat: {8, 130, 3} becomes
            // {0, 130, 0}.
            transform()->SetEulerAngles({0, transform()->eulerAngles().y, 0});
            break;
        case 6:
            isDoorRotating = false;
            // Holds the door still and takes 20 degrees off the offset, so a full opening of 20
            // goes on from 0 when code 7 restarts it. A value below 0 is lifted to 0 by the
            // closing branch.
            doorOffset -= 20;
            break;
        case 7:
            isDoorRotating = true;
            break;
        default:
            break;
    }
}

// The numbers differ from the car's: 4 ends the exit here, as 5 does there, and no code moves a
// door.
void AICharacterControl::EnterAnimOptionsBike(int run) {
    switch (run) {
        case 1:
            isMovetoSeat = true;
            isLerpingtoSeat = true;
            break;
        case 2:
            OptionsSittingBike();
            break;
        case 3:
            isMovetoExitTarget = true;
            isLerpingtoExitTarget = true;
            break;
        case 4:
            OpenCharacterComponents();
            transform()->SetPosition(exitTargetPosition);
            isMovetoExitTarget = false;
            isCanUseEnterExit = true;
            ShowButtons(true);
            ShowObstacle(obstacleBike.get(), true);
            transform()->SetEulerAngles({0, transform()->eulerAngles().y, 0});
            break;
        default:
            break;
    }
}
