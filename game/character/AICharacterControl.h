#pragma once
// The on-foot character's way into and out of vehicles, on "MainMale_Free". Standing in a car's
// or motorbike's body trigger shows the enter/exit buttons; a press walks the character over the
// navigation mesh to the nearest vehicle's entry point, plays the entry (the car's door follows
// the hand) and seats it, and the driving controls and vehicle camera take over. A press while
// seated and (nearly) stopped plays the way out. Where the walk can't reach the entry point the
// character is seated at once; where there is no ground beside the vehicle it is put out at once.
//
// The rules are split by what they hold: AICharacterControl.cpp (start, buttons, triggers,
// nearest vehicle and its parts, the frame), AICharacterControlEntry.cpp (walk, entry, door,
// seat), AICharacterControlExit.cpp (the way out and the clip events), AICharacterControlIK.cpp
// (the seated driver's pose).
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace tv {
class Animator;
class BikeController;
class CarController;
class ChaseCamera;
class DashboardRelay;
class DrivingControls;
class NavAgent;
class NavObstacle;
class RiderAnimation;
class ThirdPersonCharacter;
}  // namespace tv
class Options;
class ThirdPersonUserControl;

class AICharacterControl : public tv::Component, public tv::AnimationEventReceiver {
public:
    // --- scene references
    tv::Ref<tv::GameObject> humanControllers;  // the on-foot stick and jump
    tv::Ref<tv::GameObject> vehicleCanvas;     // the driving controls
    tv::Ref<tv::GameObject> vehicleCamera;     // the chase camera object
    tv::Ref<tv::GameObject> MultipurposeCameraRig;
    tv::Ref<tv::GameObject> EnterExitFree, EnterExitCar;
    tv::Ref<tv::GameObject> hand;  // the door follows it
    tv::Ref<Options> options;
    tv::Ref<tv::ChaseCamera> vehicleCameraController;
    tv::Ref<tv::DrivingControls> drivingButtons;
    tv::Ref<tv::DashboardRelay> dashboard;
    float distanceforTeleport = 3;  // metres between the reachable point and the entry point

    // --- found on the character at start
    tv::Ref<tv::NavAgent> agent;
    tv::Ref<tv::ThirdPersonCharacter> character;
    tv::Ref<tv::Animator> animator;
    tv::Ref<tv::RiderAnimation> bikeAnimation;

    // --- state
    std::string currentVehicle;  // "Car" or "Bike"
    bool hasPath = false;
    bool isMovetoSeat = false;
    bool isLerpingtoSeat = true;
    bool isMovetoExitTarget = false;
    bool isLerpingtoExitTarget = true;
    bool isSitting = false;
    bool isPlayingEnterorExit = false;
    bool isCanUseEnterExit = true;
    bool isDoorRotating = false;
    float doorOffset = 0;
    bool enabledIK = false;
    bool isInArea = false;
    int detectVehicleCount = 0;
    std::vector<tv::Ref<tv::GameObject>> targets;
    std::vector<tv::Ref<tv::GameObject>> bodies;
    tv::Ref<tv::GameObject> nearestTarget;
    tv::Vector3 exitTargetPosition{0, 0, 0};
    float steerInput = 0;

    // --- parts of the chosen vehicle
    tv::Ref<tv::GameObject> target, targetBike, sittingPlace, sittingPlaceBike, IKPosition, IKPositionBike;
    tv::Ref<tv::GameObject> leftFootIKGoal, rightFootIKGoal, leftHandIKGoal, rightHandIKGoal, LookPos, door;
    tv::Ref<tv::NavObstacle> obstacle, obstacleBike;
    tv::Ref<tv::CarController> playerCar;
    tv::Ref<tv::BikeController> playerBike;

    // --- bound to both enter/exit buttons and called by other features
    void EnterExitButton();
    // Seats the character in the car tagged "PlayerCar" at once (parking levels, races).
    void StopTheSystem();
    // Animation events of the entry and exit clips.
    void EnterAnimOptions(int run);
    void EnterAnimOptionsBike(int run);
    void StartToExitAnim() { CheckisExitGroundEmpty(); }
    void StartToExitAnimBike() { CheckisExitGroundEmptyBike(); }

    // --- the steps, public for the features and tests that drive them one by one
    void CheckIsPhoneOpen();
    void CalculateNearestTarget();
    void ButtonOptions();
    void AssignObjects(const std::vector<tv::Ref<tv::GameObject>>& list);
    void AddRemoveTarget(const std::vector<tv::Ref<tv::GameObject>>& list, bool isAdd);
    void SetTargetPosition();
    float CalculateDistanceDestinationtoGoal() const;
    void TeleporttoSeat();
    void TeleporttoSeatBike();
    void EntertoCar();
    void EntertoBike();
    void LookatTheCar();
    void LookatTheBike();
    void CloseCharacterComponents();
    void OpenCharacterComponents();
    void DoorRotate();
    void OptionsSitting();
    void OptionsSittingBike();
    void ActivePassiveCarController(bool active);
    bool CheckisExitPlaceEmpty() const;
    bool CheckisExitPlaceEmptyBike() const;
    void CheckisExitGroundEmpty();
    void CheckisExitGroundEmptyBike();
    void OptionsExitAnimation();
    void OptionsExitAnimationBike();
    void ResetOptions();
    void LookPosCalculate();
    // The speed gate while seated: below 0.2 km/h the button may act, above it may not.
    void SpeedGate(float speed);

    // The signed angle about the vertical axis from `from` to `to`, in degrees.
    static float SignedYaw(const tv::Vector3& from, const tv::Vector3& to);
    // Whether nothing solid overlaps the exit capsule beside `entry`.
    static bool ExitPlaceEmpty(const tv::Transform& entry);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(tv::Collider& other) override;
    void OnTriggerExit(tv::Collider& other) override;
    void OnAnimatorIK(int layerIndex) override;
    void OnAnimationEvent(const tv::AnimationEvent& event) override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void ShowButtons(bool shown);
    void SeatApproach(const tv::GameObject* seat);
    void ExitApproach();
    // The way out without ground beside the vehicle: onto the first surface above the entry point.
    void PutOutAtOnce(const tv::GameObject& entry);
    void SetController(const char* name);
    void PlayExitClip(const tv::GameObject* facing, const tv::GameObject* place, const char* flag,
                      const char* clip);
    void LeaveVehicle();
    void ShowObstacle(tv::NavObstacle* o, bool shown);
    tv::Routine MarkPathAtEndOfFrame();
    bool pathCheckQueued_ = false;
};
