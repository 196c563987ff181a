#pragma once
// The race run, on the object "Canvas". When the race entry has built a track and set
// `isStartRace`, the screen fades to black (80 alpha units a second), stays black 2 seconds while
// the computer-driven cars are created on the start grid and the player's car is put behind them
// with the driver seated, then fades back while "3", "2", "1", "GO!" count down. From "GO!" on,
// the player's progress along the track's waypoints is followed and the player is ranked against
// the computer's cars every frame ("Rank: 2/3", "Lap: 1/2"). The finish (FinishControl) ends it.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProgramWide.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

#include <array>
#include <memory>
#include <vector>

namespace tv {
class AIRacer;
class AudioClip;
class AudioSource;
class CarController;
class Image;
class Text;
class WaypointsContainer;
}  // namespace tv
class AICharacterControl;
class DetectBody;
class JoinRaceSystem;
class Admob_Ads;
class RaceTournament;

class RacingSystem : public tv::Component {
public:
    static constexpr int kRacers = 3;  // the ranking holds two computer cars and the player
    static constexpr float kFadeSpeed = 80;
    static constexpr float kBlackTime = 2;
    static constexpr float kPlaceCarsAt = 1.3f, kHoldPlayerAt = 1.7f, kCountdownAt = 0.3f;

    // Set while a tournament race runs (by the tournament); cleared by the end-of-race reset.
    static inline tv::ProgramWide<bool> isInTournament{false};

    struct StartPlace {
        tv::Vector3 position;
        tv::Quaternion rotation;
    };

    // --- scene settings
    std::vector<tv::Prefab> aiCars;  // in grid order
    std::unique_ptr<tv::Prefab> lastAICar;
    tv::Ref<tv::Text> lapText, rankText, racingText;
    tv::Ref<tv::Image> blackImage;
    tv::Ref<tv::AudioSource> bip;
    std::shared_ptr<tv::AudioClip> bip2;
    tv::Ref<tv::GameObject> joinPark_Obj, joinTournament_Obj, nitro, driftPoint;
    tv::Ref<tv::Image> exitButton;
    tv::Ref<JoinRaceSystem> joinRaceSystem;
    tv::Ref<tv::Component> tournamentSystem;  // a RaceTournament
    tv::Ref<Admob_Ads> admobAds;              // the interstitial scheduler, found at start

    // --- found at start and during the race
    tv::Ref<tv::GameObject> playerCar, playerBike;
    tv::Ref<AICharacterControl> player;
    std::vector<tv::Ref<tv::CarController>> carControllers;  // computer cars first, then the player
    std::vector<tv::Ref<tv::AIRacer>> aiCarControllers;
    tv::Ref<tv::WaypointsContainer> waypointsContainer;
    tv::Ref<DetectBody> detectBody;

    // --- the race entry's hand-over
    std::vector<StartPlace> startPoints;
    std::vector<tv::Ref<tv::GameObject>> willDestroyAfterFinish;
    int raceLap = 1;
    int firstPrize = 0;
    bool isStartRace = false;

    // --- the run
    float blackAlphaCounter = 0;
    float multiple = 1;
    float waitTimeBlackScreen = kBlackTime;
    bool isDone = false, isCreated = false, isReadyRace = false, isPlacedCarsforRace = false,
         isAllDone = false;
    int nextWaypointPassRadius = 13;
    int currentWaypoint = 0, totalWaypointPassed = 0, lap = 0;
    std::array<float, kRacers> distancetoNextWaypoint{};
    std::array<int, kRacers> currentWaypoints{}, laps{}, touchedCols{};
    int rank = 0;

    int aiCount() const { return static_cast<int>(aiCarControllers.size()); }
    RaceTournament* tournament() const;

    void BlackScreenLoading();
    void CreateCarsforRacing();
    tv::Routine StartRace();
    void MakeZeroVelocityPlayerCar();
    void DetectPositionPlayerCar();
    void RankingSystem();
    void ChangeActiveUIs(bool isRacingFree);

    void Start() override;
    void Update() override;
    void VisitFields(tv::FieldVisitor& v) const override;
};
