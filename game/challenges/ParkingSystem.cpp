/*
 * Runs parking levels through program-wide flags and two coroutines. Collision and trigger hooks
 * raise the flags, and Update consumes them while a level is played: a crash freezes the car under
 * the menu, a finish starts the celebration, the payment and the build of the next level.
 * CreateParkArea is the way in. It looks up the car, and the build that follows saves the car's
 * tuning, pose and camera height before overwriting them. Exit puts those saved values back, so it
 * relies on that entry having run.
 */
#include "game/challenges/ParkingSystem.h"

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdFlows.h"
#include "game/challenges/LevelCreater.h"
#include "game/character/AICharacterControl.h"
#include "game/character/DetectBody.h"
#include "game/character/HumanController.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace tv;

namespace {

void Show(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}

// Either the touched collider's own object or the collision's object may carry the tag, so a
// tagged part of an untagged body counts too.
bool IsCrashObject(const Collision& c) {
    const GameObject* hit = c.collider ? c.collider->gameObject() : c.gameObject;
    return (hit && hit->CompareTag(ParkingSystem::kCrashTag)) ||
           (c.gameObject && c.gameObject->CompareTag(ParkingSystem::kCrashTag));
}

// Clamps before narrowing, so 2147483648 becomes 2147483647 instead of wrapping to a negative
// number.
int32_t Saturated(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Widening the first operand makes the sum 64-bit, so it cannot overflow before it is clamped.
int32_t SaturatingAdd(int32_t a, int32_t b) { return Saturated(int64_t{a} + b); }

// Copies a placement point to a pooled prop, tag first where the prop table says so.
void PlaceProp(GameObject& prop, const GameObject& point, ParkProp::Tag tag) {
    if (tag == ParkProp::Tag::Point) prop.tag = point.tag;
    // Both sides need a first child; otherwise the prop's child keeps the tag it had.
    if (tag == ParkProp::Tag::PointFirstChild && prop.transform()->childCount() > 0 &&
        point.transform()->childCount() > 0)
        prop.transform()->GetChild(0)->gameObject()->tag = point.transform()->GetChild(0)->gameObject()->tag;
    prop.transform()->SetPositionAndRotation(point.transform()->position(), point.transform()->rotation());
    prop.transform()->SetLocalScale(point.transform()->localScale());
    // Activation comes last, so a prop the previous level had switched off appears only once it is
    // in place.
    prop.SetActive(true);
}

}  // namespace

// Level 0 gives 10000 and level 5 gives 13000. The product is taken in 64 bits so that a huge
// level saturates.
int ParkingSystem::OfferReward(int level) { return Saturated(int64_t{level} * 600 + 10000); }

int ParkingSystem::StoredLevel(int levelCount) {
    const int stored = std::max(Profile::GetInt(ProfileKeys::ParkLevel), 0);
    // With 5 levels, a stored 9 reads as index 4 and a stored -2 as 0.
    return levelCount > 0 ? std::min(stored, levelCount - 1) : stored;
}

void ParkingSystem::RaiseFlagsFromCars() {
    // The initialiser of a function-local static runs on the first call only, which keeps the
    // hooks from being added twice. The hooks capture nothing and write static flags, so they need
    // no live controller.
    static const bool once = [] {
        CarController::collisionHooks().Add([](CarController&, const Collision& c) {
            if (IsCrashObject(c)) isCrashed = true;
        });
        CarController::triggerHooks().Add([](CarController&, Collider& zone) {
            if (zone.gameObject()->name == kFinishName) isFinished = true;
        });
        DetectBody::contactHooks().Add([](DetectBody&, DetectBody::Contact contact, GameObject&) {
            if (contact == DetectBody::Contact::Finish) isFinished = true;
        });
        return true;
    }();
    (void)once;
}

void ParkingSystem::Start() {
    // The flag outlives scenes; a level left by loading another scene is over.
    isInParking = false;
    ad = &ad_flows::SetUp(false, "", parkInterstitialID);
    // The callback captures this, so the returned id is kept for OnDestroy to take the callback
    // off again.
    listener_ = ad->AddRewardedVideoEventListener(
        *this, [this](const std::string& e, const std::string& m) { onRewardedVideoEvent(e, m); });
    ad->LoadInterstitial();
    ad->LoadRewardedVideo(parkRewardedVideoID);
    // Parking is offered only while the first car of the garage's list is the selected one.
    if (HumanController::SelectedCar != 0) Show(joinParkObj, false);
}

void ParkingSystem::OnDestroy() {
    // The ad pointer is still null if Start never ran, and then there is no listener to remove.
    if (ad) ad->RemoveRewardedVideoEventListener(listener_);
}

void ParkingSystem::Update() {
    // Flags raised outside a level are left standing here; ParkingCarOptions clears them on entry.
    if (!isInParking || celebrating_) return;
    if (isCrashed) {
        if (GameObject* s = startPos.get())
            if (auto* sound = s->GetComponent<AudioSource>()) sound->Play();
        Show(parkingMenu_Panel, true);
        FreezeCar();
        if (App* app = App::Current()) app->device().Vibrate();
        // Consumed here so that one contact opens the menu once and not on each following frame.
        isCrashed = false;
    } else if (isFinished) {
        // This sets celebrating_, so the following frames return at the top of Update until the
        // celebration is over.
        StartNextLevel();
        FreezeCar();
        isFinished = false;
    }
}

void ParkingSystem::CreateParkArea() {
    // CreateParkIE indexes levels directly, and StoredLevel has no upper bound to apply when the
    // count is 0, so an empty list must stop here.
    if (levels.empty()) {
        Log::Error("ParkingSystem: the scene holds no levels");
        return;
    }
    Show(joinPark_Panel, false);
    Show(joinParkObj, false);
    AttachObjects();
    // ParkingCarOptions uses the car without a test of its own, so this check is its precondition.
    // On failure the offer hidden above is shown again.
    if (!playerCar) {
        Log::Error("ParkingSystem: no car tagged PlayerCar to park");
        Show(joinParkObj, true);
        return;
    }
    StartCoroutine(CreateParkIE(StoredLevel(static_cast<int>(levels.size()))));
}

// Looks everything up afresh on each accepted offer. Whatever is not found leaves a null
// reference, and only the car is required by the caller.
void ParkingSystem::AttachObjects() {
    GameObject* figure = GameObject::Find("MainMale_Free");
    player = figure ? figure->GetComponent<AICharacterControl>() : nullptr;
    GameObject* car = GameObject::FindWithTag("PlayerCar");
    playerCar = car ? car->GetComponent<CarController>() : nullptr;
    Transform* body = car ? FindDeepChild(car->transform(), "Body(Clone)") : nullptr;
    carBody = body ? body->gameObject() : nullptr;
}

void ParkingSystem::ParkingCarOptions() {
    // NextLevel builds the following level with isInParking still true. Returning here keeps the
    // values saved on entry; saving again would record the parking tuning as the car's own.
    if (isInParking) return;
    CarController* car = playerCar.get();
    ChangeActiveUIs(false);
    Show(parkingArea, false);
    Show(parkingMovingObjects, false);
    Show(parkingGrass, false);
    Show(parkObjects, true);

    // These must be read before ChangeCarPhysicsProps(false) replaces them, since Exit restores
    // the car from these fields.
    old_clutchInertia = car->clutchInertia;
    old_maxBrakeTorque = car->brakeTorque;
    old_EngineTorque = car->engineTorque;
    old_MinEngineRPM = car->minEngineRPM;
    old_MaxSpeed = car->maxSpeed;
    ChangeCarPhysicsProps(false);
    oldCarPosition = car->transform()->position();
    oldCarRotation = car->transform()->eulerAngles();
    if (ChaseCamera* cam = chaseCamera.get()) {
        oldCameraTPSHeight = cam->TPSHeight;
        cam->TPSHeight = kParkingCameraHeight;
    }
    // The body's collider stays off for the whole stay in parking, across levels, until Exit
    // enables it again.
    if (GameObject* body = carBody.get())
        if (auto* c = body->GetComponent<Collider>()) c->SetEnabled(false);

    // The listener is added once and never removed. refreshListening_ switches it on here and off
    // in Exit, so entering parking repeatedly does not make one press count several times.
    if (Button* b = refreshButton.get(); b && !refreshAdded_) {
        refreshAdded_ = true;
        b->onClick.AddListener([self = Ref<ParkingSystem>(this)](Button&) {
            if (self && self->refreshListening_) self->RefreshFunction();
        });
    }
    refreshListening_ = true;
    // Contacts from free driving (a cone on the roadside, another game's finish) are not this
    // level's.
    isCrashed = false;
    isFinished = false;
    // Set last, after the flags are cleared, because it is what lets Update act on them.
    isInParking = true;
}

// The parameter reads the other way round from its name: true puts the car's saved values back,
// false applies the parking tuning. Calling it with true before anything was saved would write the
// zero defaults.
void ParkingSystem::ChangeCarPhysicsProps(bool isDriftParking) {
    CarController* car = playerCar.get();
    if (!car) return;
    car->clutchInertia = isDriftParking ? old_clutchInertia : clutchInertia;
    car->brakeTorque = isDriftParking ? old_maxBrakeTorque : maxBrakeTorque;
    car->engineTorque = isDriftParking ? old_EngineTorque : engineTorque;
    car->minEngineRPM = isDriftParking ? old_MinEngineRPM : minEngineRPM;
    car->maxSpeed = isDriftParking ? old_MaxSpeed : maxSpeed;
}

// True means free driving is back: the drift display and the exit image are on. False hides both
// for parking.
void ParkingSystem::ChangeActiveUIs(bool isParkingFree) {
    Show(driftPoint, isParkingFree);
    if (Image* exit = exitButton.get()) exit->SetEnabled(isParkingFree);
}

// True turns the chase camera off and takes the overview pose of level_, so level_ has to be set
// before the call. False hands the view back to the chase camera.
void ParkingSystem::CameraLoadOptions(bool isOnOff) {
    ChaseCamera* chase = chaseCamera.get();
    Transform* view = chase ? chase->cameraTransform() : nullptr;
    if (!view) return;
    chase->SetEnabled(!isOnOff);
    if (!isOnOff) {
        // Returns the view to its local place 3 units back with no turn of its own, undoing the
        // overview pose.
        view->SetLocalPosition({0, 0, -3});
        view->SetLocalEulerAngles({0, 0, 0});
        return;
    }
    GameObject* poses = parkCameras.get();
    // Poses are matched to levels by child index. A level beyond the last pose leaves the view
    // where it is, with the chase camera off.
    if (!poses || level_ >= poses->transform()->childCount()) return;
    const Transform* pose = poses->transform()->GetChild(level_);
    view->SetPositionAndRotation(pose->position(), pose->rotation());
}

// A kinematic body is no longer moved by forces, so the car stands still until PutCarAtStart or
// Exit releases it.
void ParkingSystem::FreezeCar() {
    if (CarController* car = playerCar.get())
        if (Rigidbody* body = car->rigid()) body->SetKinematic(true);
}

void ParkingSystem::PutCarAtStart() {
    CarController* car = playerCar.get();
    GameObject* start = startPos.get();
    if (!car || !start) return;
    if (Rigidbody* body = car->rigid()) {
        // The car may still be frozen from a crash or a finish, so it is released before its pose
        // and speeds are set. Clearing both velocities keeps the old motion from carrying into the
        // new try.
        body->SetKinematic(false);
        body->Teleport(start->transform()->position(), start->transform()->rotation());
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    // What the car met before it stood at the start belongs to the try that is over.
    isCrashed = false;
    isFinished = false;
}

Routine ParkingSystem::CreateParkIE(int selectedLevel) {
    // Set before anything else because CameraLoadOptions picks the overview pose by it.
    level_ = selectedLevel;
    ParkingCarOptions();
    // References rather than raw pointers are held, since this routine is suspended over many
    // frames before it shows both again.
    const Ref<GameObject> car = playerCar ? playerCar->gameObject() : nullptr;
    const Ref<GameObject> figure = player ? player->gameObject() : nullptr;
    Show(figure, false);
    Show(car, false);
    CameraLoadOptions(true);

    const Ref<LevelCreater> description = levels[static_cast<size_t>(selectedLevel)];
    const Ref<GameObject> container = parkObjects;
    for (int g = 0; container && g < container->transform()->childCount(); ++g) {
        const Ref<GameObject> group = container->transform()->GetChild(g)->gameObject();
        // The start and finish groups are moved as a whole and remembered in startPos and finish,
        // which PutCarAtStart and Celebrate use later. Only the finish takes over the point's
        // scale.
        if (group->name == kStartPosGroup || group->name == kFinishGroup) {
            const bool isStart = group->name == kStartPosGroup;
            const GameObject* point =
                description ? (isStart ? description->StartPos : description->Finish).get() : nullptr;
            group->SetActive(true);
            if (point) {
                group->transform()->SetPositionAndRotation(point->transform()->position(),
                                                           point->transform()->rotation());
                if (!isStart) group->transform()->SetLocalScale(point->transform()->localScale());
            }
            (isStart ? startPos : finish) = group;
            continue;
        }
        // The row found by the group's name selects both the level's list of points and the tag
        // rule. A group without a row is left as it is and costs one frame.
        const int row = ParkPropRow(group->name);
        if (row < 0) {
            co_await NextFrame{};
            continue;
        }
        for (int a = 0; group && a < group->transform()->childCount(); ++a) {
            GameObject* prop = group->transform()->GetChild(a)->gameObject();
            const auto* points = description ? &description->lists[static_cast<size_t>(row)] : nullptr;
            // Prop number a goes to point number a. With 3 points and 8 props, props 0 to 2 are
            // placed and 3 to 7 are hidden; points beyond the last prop are not used. Without a
            // description every prop in these groups is hidden.
            const GameObject* point = points && a < static_cast<int>(points->size())
                                          ? (*points)[static_cast<size_t>(a)].get()
                                          : nullptr;
            if (!point) {
                prop->SetActive(false);
                continue;
            }
            PlaceProp(*prop, *point, kParkProps[static_cast<size_t>(row)].tag);
            // Only placed props wait for the next frame; hidden ones are passed over within the
            // same frame.
            co_await NextFrame{};
        }
    }
    co_await WaitSeconds{1};

    CameraLoadOptions(false);
    Show(car, true);
    Show(figure, true);
    if (AICharacterControl* p = player.get()) p->StopTheSystem();
    // Runs after the build because startPos is assigned there. It also drops flags raised while
    // the course was going up.
    PutCarAtStart();
}

void ParkingSystem::Celebrate(bool on) {
    GameObject* f = finish.get();
    for (int i = 0; f && i < 2 && i < f->transform()->childCount(); ++i) {
        GameObject* child = f->transform()->GetChild(i)->gameObject();
        // The end of the celebration stops the particles but leaves a sound to play out.
        if (auto* sparks = child->GetComponent<ParticleSystem>()) on ? sparks->Play() : sparks->Stop();
        if (auto* sound = child->GetComponent<AudioSource>(); sound && on) sound->Play();
    }
}

void ParkingSystem::StartNextLevel() {
    // A finish and a rewarded video can both lead here. The guard lets the first one through, so a
    // level is not paid twice.
    if (celebrating_) return;
    celebrating_ = true;
    StartCoroutine(NextLevel());
}

Routine ParkingSystem::NextLevel() {
    const int count = static_cast<int>(levels.size());
    // With 5 levels and a stored 0, next is 1: the payment is 10600 plus the bonus, and level 1 is
    // stored and built. With a stored 4, next is 5: the payment is 13000, the stored level stays 4
    // and Exit follows.
    const int next = StoredLevel(count) + 1;
    Celebrate(true);
    co_await WaitSeconds{3};
    Celebrate(false);

    Show(restartReward_Panel, false);
    if (Text* t = restartReward_Text.get()) t->text = "";
    {
        Profile::Transaction tx;
        Profile::AddInt(ProfileKeys::Money, SaturatingAdd(OfferReward(next), restartReward));
        Profile::SetInt(ProfileKeys::ParkLevel, std::min(next, count - 1));
    }
    // The bonus has just been paid, so it starts from zero for the next level.
    restartReward = 0;
    celebrating_ = false;
    if (next >= count)
        Exit();  // the last level stays on offer
    else
        StartCoroutine(CreateParkIE(next));
}

void ParkingSystem::CountRestartPress() {
    restartClickCounter = restartClickCounter + 1;
    if (restartClickCounter % 2 == 0) {
        // Restart and the reset button share this counter, which rests at 0 or 1, so one press of
        // each also makes a pair.
        restartClickCounter = 0;
        ShowInterstitial();
    }
}

void ParkingSystem::Restart() {
    CountRestartPress();
    Show(restartReward_Panel, true);
    // A twentieth of the stored level's offer, in whole numbers: 500 per restart at level 0, 530
    // at level 1. It adds up until NextLevel pays it or Exit drops it.
    restartReward =
        SaturatingAdd(restartReward, OfferReward(StoredLevel(static_cast<int>(levels.size()))) / 20);
    if (Text* t = restartReward_Text.get()) t->text = std::to_string(restartReward);
    Show(parkingMenu_Panel, false);
    PutCarAtStart();
}

// Unlike Restart, this adds nothing to the bonus and leaves the panels alone.
void ParkingSystem::RefreshFunction() {
    CountRestartPress();
    PutCarAtStart();
}

void ParkingSystem::ShowInterstitial() {
    // The setting holds back interstitials only; the rewarded video for skipping does not ask for
    // it.
    if (Profile::GetInt(ProfileKeys::NoADS) == 1) return;
    ad_flows::ShowInterstitial(*this);
}

void ParkingSystem::SkipLevelRewardedVideo() {
    // The flag is set from the callback handed to the ad flow, not on the press itself, and
    // onRewardedVideoEvent later uses it to tell this video from others.
    ad_flows::ShowRewardedVideo(*this, parkRewardedVideoID, [this] { skipVideoShown_ = true; });
}

void ParkingSystem::onRewardedVideoEvent(const std::string& eventName, const std::string& msg) {
    ad_flows::LogRewardedEvent(eventName, msg);
    // Read and cleared before the early return, so an event without a reward also uses up the
    // claim and a later reward from another video cannot skip a level.
    const bool ours = skipVideoShown_;
    skipVideoShown_ = false;  // every video event ends the video on screen
    if (eventName != AdService::kRewardedEvent || !ours || !isInParking) return;
    // A skip takes the same path as reaching the finish, so it celebrates and pays as well.
    StartNextLevel();
    Show(parkingMenu_Panel, false);
}

void ParkingSystem::Exit() {
    if (GameObject* body = carBody.get())
        if (auto* c = body->GetComponent<Collider>()) c->SetEnabled(true);
    if (CarController* car = playerCar.get()) {
        if (Rigidbody* body = car->rigid()) {
            // The car can arrive here frozen, after a crash or the last finish, and has to be
            // released to drive on from where the offer was accepted.
            body->SetKinematic(false);
            body->Teleport(oldCarPosition, Euler(oldCarRotation));
            body->SetVelocity({0, 0, 0});
            body->SetAngularVelocity({0, 0, 0});
        }
    }
    if (ChaseCamera* cam = chaseCamera.get()) cam->TPSHeight = oldCameraTPSHeight;
    ChangeCarPhysicsProps(true);
    Show(parkingMenu_Panel, false);
    Show(parkObjects, false);
    Show(parkingArea, true);
    Show(parkingMovingObjects, true);
    Show(parkingGrass, true);
    ChangeActiveUIs(true);
    Show(joinParkObj, true);
    // The button keeps its listener; this only makes it ignore presses during free driving.
    refreshListening_ = false;
    isCrashed = false;
    isFinished = false;
    isInParking = false;
    Show(restartReward_Panel, false);
    // Leaving a level unfinished gives up the bonus gathered by restarts. After the last level
    // NextLevel has already paid and cleared it.
    restartReward = 0;
    if (Text* t = restartReward_Text.get()) t->text = "";
}

// Hands the visitor the live state; the program-wide flags are unwrapped with get() and the levels
// are given as a count.
void ParkingSystem::VisitFields(FieldVisitor& v) const {
    v.Field("isInParking", isInParking.get());
    v.Field("isCrashed", isCrashed.get());
    v.Field("isFinished", isFinished.get());
    v.Field("restartReward", restartReward);
    v.Field("restartClickCounter", restartClickCounter);
    v.Field("level", level_);
    v.Field("levels", static_cast<int>(levels.size()));
    v.Field("celebrating", celebrating_);
    v.Field("oldCameraTPSHeight", oldCameraTPSHeight);
}
