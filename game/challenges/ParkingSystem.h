#pragma once
// The parking levels' controller, on the object "ParkingSystem". Accepting the offer
// (CreateParkArea) turns the parking ground into the level's obstacle course, built from the
// pooled props under the prop container one prop per frame while an overview camera looks on,
// and puts the car at the start with the gentle parking tuning. Touching a crash object (tag
// "ParkDetect") freezes the car and opens the crash menu: Restart (each restart adds 5 % of the
// offer to a bonus), SkipLevelRewardedVideo, Exit. Reaching the object named "Finish" celebrates,
// pays the level's money plus the bonus and builds the next level; after the last one the car
// goes back to free driving.
//
// Every car raises the flags from its contact handling (RaiseFlagsFromCars); the controller
// consumes them each frame while a level is played.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgramWide.h"
#include "engine/math/Math.h"
#include "engine/platform/AdService.h"

#include <string>
#include <vector>

class AICharacterControl;
class LevelCreater;
namespace tv {
class Button;
class CarController;
class ChaseCamera;
class Image;
class Text;
}  // namespace tv

class ParkingSystem : public tv::Component {
public:
    static constexpr const char* kObjectName = "ParkingSystem";
    static constexpr const char* kCrashTag = "ParkDetect";
    static constexpr const char* kFinishName = "Finish";

    // The money the offer shows for level `level`; finishing it pays the figure of level + 1.
    // Stops at the ends of the 32-bit range.
    static int OfferReward(int level);
    // "ParkLevel" as an index into `levelCount` levels: a stored value past the last level reads
    // as the last one, a negative one as 0 (with no levels known, only the negative one changes).
    static int StoredLevel(int levelCount);

    // From now on every car sets isCrashed when it hits a "ParkDetect" object (before its own
    // collision handling) and isFinished when one of its colliders or its body trigger meets
    // "Finish". Once per program; later calls do nothing.
    static void RaiseFlagsFromCars();

    // Found when a level is accepted.
    tv::Ref<tv::CarController> playerCar;
    tv::Ref<AICharacterControl> player;
    tv::Ref<tv::GameObject> carBody;

    // Scene settings.
    std::vector<tv::Ref<LevelCreater>> levels;
    tv::Ref<tv::GameObject> parkObjects;
    tv::Ref<tv::GameObject> joinParkObj, joinPark_Panel;
    tv::Ref<tv::GameObject> parkingMenu_Panel, restartReward_Panel;
    tv::Ref<tv::Text> restartReward_Text;
    tv::Ref<tv::Button> refreshButton;
    tv::Ref<tv::Image> exitButton;
    tv::Ref<tv::GameObject> driftPoint;
    tv::Ref<tv::GameObject> parkingArea, parkingMovingObjects, parkingGrass;
    tv::Ref<tv::ChaseCamera> chaseCamera;
    tv::Ref<tv::GameObject> parkCameras;
    float engineTorque = 90, minEngineRPM = 700, maxSpeed = 25, maxBrakeTorque = 2500, clutchInertia = 0.6f;
    std::string parkInterstitialID, parkRewardedVideoID;

    // Filled in by the level builder.
    tv::Ref<tv::GameObject> startPos, finish;

    // The car's own values, saved on entry.
    float old_EngineTorque = 0, old_MinEngineRPM = 0, old_MaxSpeed = 0, old_maxBrakeTorque = 0,
          old_clutchInertia = 0;
    tv::Vector3 oldCarPosition{0, 0, 0}, oldCarRotation{0, 0, 0};
    float oldCameraTPSHeight = 0;

    int32_t restartReward = 0;
    int32_t restartClickCounter = 0;
    tv::AdService* ad = nullptr;

    static inline tv::ProgramWide<bool> isCrashed{false}, isFinished{false}, isInParking{false};

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void VisitFields(tv::FieldVisitor& v) const override;

    // Buttons.
    void CreateParkArea();
    void Restart();
    void SkipLevelRewardedVideo();
    void Exit();
    // The driving screen's reset while a level is played: back to the start, counted with the
    // restarts for the interstitials.
    void RefreshFunction();

    void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);

    // The chase camera sits this high above the car while parking.
    static constexpr float kParkingCameraHeight = 4.6f;

private:
    void AttachObjects();
    void ParkingCarOptions();
    void ChangeCarPhysicsProps(bool isDriftParking);
    void ChangeActiveUIs(bool isParkingFree);
    void CameraLoadOptions(bool isOnOff);
    void ShowInterstitial();
    // Counts a restart or reset press; every second one shows an interstitial.
    void CountRestartPress();
    // The car at rest at the start point, free to drive.
    void PutCarAtStart();
    void FreezeCar();
    tv::Routine CreateParkIE(int selectedLevel);
    tv::Routine NextLevel();
    // The finish marker's confetti and cheer (children 0 and 1): on when the level is won, the
    // confetti stops emitting when the celebration ends.
    void Celebrate(bool on);
    void StartNextLevel();

    tv::AdService::ListenerId listener_ = 0;
    int level_ = 0;  // the level being built or played
    bool refreshListening_ = false, refreshAdded_ = false;
    bool celebrating_ = false;
    // Our skip video is on screen: the next video event is its outcome. A video shown for
    // another feature (the phone's battery) never skips a level.
    bool skipVideoShown_ = false;
};
