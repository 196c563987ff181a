/*
 * Collects a vehicle's named or tagged objects when the component wakes, and turns trigger
 * contacts into hook calls. The search starts at the root of the hierarchy, so the component may
 * sit at any depth in it. A contact is sorted by the other object's name and by whether this root
 * is tagged as the player's car; listeners on contactHooks do the rest, and the checkpoint
 * counters are not changed here.
 */
#include "game/character/DetectBody.h"

#include "engine/physics/Collider.h"
#include "packages/vehicle/CarController.h"

#include <array>

using namespace tv;

namespace {

constexpr std::array<std::string_view, 21> kPartNames{
    "Door",           "Target",       "SittingPlace",    "IKPosition", "RightFootGoal", "LeftFootGoal",
    "RightHandGoal",  "LeftHandGoal", "LookPos",         "Body",       "Body(Clone)",   "BodyBike",
    "Rightfoot",      "Leftfoot",     "CrashSound",      "Hiter",      "Righthandle",   "Lefthandle",
    "IKPositionBike", "TargetBike",   "SittingPlaceBike"};

void Gather(GameObject& g, std::vector<Ref<GameObject>>& out) {
    // An inactive object ends the descent, so its whole subtree is left out of the list.
    if (!g.activeInHierarchy()) return;
    if (DetectBody::IsPartName(g.name) || g.CompareTag("PlayerCar") || g.CompareTag("PlayerBike"))
        out.emplace_back(&g);
    Transform* t = g.transform();
    for (int i = 0; i < t->childCount(); ++i) Gather(*t->GetChild(i)->gameObject(), out);
}

}  // namespace

HookList<void(DetectBody&, DetectBody::Contact, GameObject&)>& DetectBody::contactHooks() {
    static HookList<void(DetectBody&, Contact, GameObject&)> hooks;
    return hooks;
}

void DetectBody::AddToCarColliderCopies() {
    // The initialiser of a function-local static runs once, which keeps a second call from adding
    // the hook again and doubling the components.
    static const bool once = [] {
        CarController::colliderCopyHooks().Add([](GameObject& copy) { copy.AddComponent<DetectBody>(); });
        return true;
    }();
    (void)once;
}

bool DetectBody::IsPartName(std::string_view name) {
    for (std::string_view n : kPartNames)
        if (n == name) return true;
    return false;
}

void DetectBody::Awake() { DeleteUnusedChilds(); }

void DetectBody::DeleteUnusedChilds() {
    // Clearing first lets the search be repeated without duplicates; objects activated later are
    // missing until it is.
    childs.clear();
    Gather(*transform()->root()->gameObject(), childs);
}

void DetectBody::OnTriggerEnter(Collider& other) {
    GameObject& g = *other.gameObject();
    if (g.name == "MainMale_Free") return;
    // The tag is read at each contact, from the root rather than from this collider copy, which
    // need not carry it.
    const bool playerCar = transform()->root()->gameObject()->CompareTag("PlayerCar");
    if (g.name == "PlayerCol" && playerCar)
        contactHooks()(*this, Contact::PlayerCheckpoint, g);
    else if (g.name == "AICol" && !playerCar)
        contactHooks()(*this, Contact::AICheckpoint, g);
    else if (g.name == "Finish")
        contactHooks()(*this, Contact::Finish, g);
}

void DetectBody::VisitFields(FieldVisitor& v) const {
    v.Field("childs", static_cast<int>(childs.size()));
    v.Field("totalTouchedCol", totalTouchedCol);
    v.Field("openedDetectorOrder", openedDetectorOrder);
}
