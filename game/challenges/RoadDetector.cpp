/*
 * Counts the cars through one checkpoint and swings its marker. DestroyDetector takes each pass,
 * switches off a side's trigger once that side is through, and sets isDone, which halts counting
 * there and the marker until ResetCounters clears it.
 */
#include "game/challenges/RoadDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/challenges/RacingSystem.h"

#include <cmath>

namespace {

void Deactivate(tv::Transform& t, const char* child) {
    if (tv::Transform* c = t.Find(child)) c->gameObject()->SetActive(false);
}

}  // namespace

void RoadDetector::DestroyDetector(bool isPlayerAI) {
    if (isDone) return;
    if (isPlayerAI) {
        Deactivate(*transform(), "PlayerCol");
        ++destroyCounter;
    } else {
        ++destroyCounter;
        ++destroyAICounter;
        Invoke([this] { AddCounter(); }, kLateAIPass);
    }
    // Read again at each pass because the race type can change: an ordinary race is done at 2 + 1
    // = 3 passes, a tournament race at 1 + 1 = 2.
    aiCarCount = RacingSystem::isInTournament ? 1.f : 2.f;
    if (static_cast<float>(destroyAICounter) >= aiCarCount) Deactivate(*transform(), "AICol");
    if (static_cast<float>(destroyCounter) >= aiCarCount + 1) {
        isDone = true;
        Invoke([this] { ResetCounters(); }, kRearmDelay);
    }
}

void RoadDetector::AddCounter() {
    ++destroyCounter;
    ++destroyAICounter;
}

void RoadDetector::ResetCounters() {
    isDone = false;
    destroyCounter = 0;
    destroyAICounter = 0;
}

void RoadDetector::Update() {
    if (isDone || transform()->childCount() == 0) return;
    tv::Transform* marker = transform()->GetChild(0);
    if (!marker->gameObject()->activeSelf()) return;
    // A triangle wave: r runs from 0 to 1.4 and starts over, so z climbs from 0 to 0.7 and falls
    // back; r = 1.05 gives 0.7 - 0.35 = 0.35.
    const float r = std::fmod(1.5f * static_cast<float>(tv::Time::time.get()), 2 * kMarkerSwing);
    const float z = kMarkerSwing - std::fabs(r - kMarkerSwing);
    marker->SetLocalPosition({0, marker->localPosition().y, z});
}

void RoadDetector::VisitFields(tv::FieldVisitor& v) const {
    v.Field("destroyCounter", destroyCounter);
    v.Field("destroyAICounter", destroyAICounter);
    v.Field("isDone", isDone);
    v.Field("aiCarCount", aiCarCount);
}
