/*
 * Moves cars through a ring of checkpoints, opening the next one as each is touched. Connect hooks
 * the rules into the events of DetectBody and AIRacer: PassByPlayer and PassByAIBody advance the
 * body's openedDetectorOrder, while PassByAIRacer only keeps a racer's count. The order is that of
 * the children under the track's top-level object, so rearranging them changes the route.
 */
#include "game/challenges/Checkpoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/challenges/RoadDetector.h"
#include "game/character/DetectBody.h"
#include "packages/vehicle/AIRacer.h"

namespace {

void SetDrawn(tv::GameObject& g, bool drawn) {
    for (tv::Renderer* r : g.GetComponents<tv::Renderer>()) r->SetEnabled(drawn);
}

// A car reports a trigger once for each of its colliders; the checkpoint rules follow the car's
// body detector alone (the first of its collider copies, the one the race run reads).
bool IsCarDetector(const DetectBody& body) {
    const tv::Transform* holder = body.transform()->root()->Find("Colliders");
    // A car whose "Colliders" object is absent or empty has no detector, and its contacts are
    // ignored.
    return holder && holder->childCount() > 0 && holder->GetChild(0) == body.transform();
}

struct Track {
    tv::Transform* checkpoint;  // the touched checkpoint (the trigger's parent)
    tv::Transform* container;   // its top-level object, holding the checkpoints in order
};

Track TrackOf(tv::GameObject& trigger) {
    // Null for a trigger that is itself a top-level object, so callers test checkpoint before
    // going on.
    tv::Transform* checkpoint = trigger.transform()->parent();
    return {checkpoint, trigger.transform()->root()};
}

void Tell(tv::Transform* checkpoint, bool isPlayer) {
    // Accepts a null checkpoint, and skips one that carries no RoadDetector.
    if (auto* detector = checkpoint ? checkpoint->gameObject()->GetComponent<RoadDetector>() : nullptr)
        detector->DestroyDetector(isPlayer);
}

}  // namespace

// With 4 checkpoints, 2 leads to 3 and 3 wraps to 0. A count of 0 also gives 0.
int Checkpoints::NextOrder(int order, int count) { return order < count - 1 ? order + 1 : 0; }

void Checkpoints::PassByPlayer(DetectBody& body, tv::GameObject& playerCol) {
    // Several contacts of one step may reach here; the first one switched the trigger off.
    if (!IsCarDetector(body) || !playerCol.activeInHierarchy()) return;
    const Track t = TrackOf(playerCol);
    if (!t.checkpoint) return;
    // Only the renderers of the checkpoint and its first child go off here; their objects stay
    // active.
    SetDrawn(*t.checkpoint->gameObject(), false);
    if (t.checkpoint->childCount() > 0) SetDrawn(*t.checkpoint->GetChild(0)->gameObject(), false);
    // The step counts from the body's own order, not from the index of the checkpoint touched, so
    // the two must start in agreement.
    body.openedDetectorOrder = NextOrder(body.openedDetectorOrder, t.container->childCount());
    tv::Log::Info("openedDetectorOrder {}", body.openedDetectorOrder);
    tv::Transform* next = t.container->GetChild(body.openedDetectorOrder);
    if (next) {
        SetDrawn(*next->gameObject(), true);
        if (next->childCount() > 1) {
            SetDrawn(*next->GetChild(0)->gameObject(), true);
            // Child 1 is activated for the player, while PassByAIBody activates child 2. Both rely
            // on this child order in every checkpoint.
            next->GetChild(1)->gameObject()->SetActive(true);
        }
    }
    Tell(t.checkpoint, true);
    body.lastTouchedCol = &playerCol;
    ++body.totalTouchedCol;
}

void Checkpoints::PassByAIBody(DetectBody& body, tv::GameObject& aiCol) {
    if (!IsCarDetector(body) || !aiCol.activeInHierarchy()) return;
    const Track t = TrackOf(aiCol);
    if (!t.checkpoint) return;
    body.openedDetectorOrder = NextOrder(body.openedDetectorOrder, t.container->childCount());
    tv::Transform* next = t.container->GetChild(body.openedDetectorOrder);
    // AI cars change nothing that is drawn, and a checkpoint with fewer than three children has
    // nothing to switch on for them.
    if (next && next->childCount() > 2) next->GetChild(2)->gameObject()->SetActive(true);
    Tell(t.checkpoint, false);
}

void Checkpoints::PassByAIRacer(tv::AIRacer& ai, tv::GameObject& trigger) {
    // Only an immediate repeat is dropped, as when several colliders of one car meet the same
    // trigger: touching A, A, B, A counts 3.
    if (trigger.name != "AICol" || ai.lastTouchedCol == &trigger) return;
    ai.lastTouchedCol = &trigger;
    ++ai.totalTouchedCol;
}

void Checkpoints::Connect() {
    // The static initialiser runs once per process, so calling Connect again does not add the
    // hooks twice and run each rule twice per contact.
    static const bool once = [] {
        DetectBody::contactHooks().Add([](DetectBody& body, DetectBody::Contact c, tv::GameObject& other) {
            if (c == DetectBody::Contact::PlayerCheckpoint) PassByPlayer(body, other);
            if (c == DetectBody::Contact::AICheckpoint) PassByAIBody(body, other);
        });
        tv::AIRacer::triggerHooks().Add(
            [](tv::AIRacer& ai, tv::Collider& other) { PassByAIRacer(ai, *other.gameObject()); });
        return true;
    }();
    (void)once;
}
