#pragma once
// On a vehicle's body trigger: gathers the vehicle's named parts once (entry point, seat, door,
// pose anchors, ...) for the on-foot character, and passes what the body meets to the races and
// the parking levels: race checkpoints ("PlayerCol" for the player's car, "AICol" for the
// computer's cars) and the parking finish ("Finish"). Cars get one on every collider copy their
// controller makes ("Body(Clone)" is the body trigger); motorbikes on "BodyBike".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "packages/vehicle/HookList.h"

#include <string_view>
#include <vector>

class DetectBody : public tv::Component {
public:
    enum class Contact { PlayerCheckpoint, AICheckpoint, Finish };

    // The vehicle's named parts, filled once when the component is created (a character standing
    // in the trigger when the vehicle appears finds them at its first touch).
    std::vector<tv::Ref<tv::GameObject>> childs;
    // Race checkpoints: how many the player's car passed, the last one, and the one now live.
    int totalTouchedCol = 0;
    tv::Ref<tv::GameObject> lastTouchedCol;
    int openedDetectorOrder = 0;

    // The races and the parking levels handle the contacts this body reports.
    static tv::HookList<void(DetectBody&, Contact, tv::GameObject& other)>& contactHooks();

    // Every car built from now on gets a DetectBody on each collider copy of its chassis; once
    // per program, later calls do nothing.
    static void AddToCarColliderCopies();

    // Whether the collector gathers an object of this name.
    static bool IsPartName(std::string_view name);

    void Awake() override;
    void OnTriggerEnter(tv::Collider& other) override;
    void VisitFields(tv::FieldVisitor& v) const override;

    // Gathers `childs` from the vehicle's active objects.
    void DeleteUnusedChilds();
};
