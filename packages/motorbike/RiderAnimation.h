#pragma once
// The rider on a motorbike, on the character object. While enabled it carries the rider on the
// bike at the riding anchor, puts the hands on the handles and the feet on the pegs through the
// rider's animator IK, and watches the event point at the bike's front: when it strikes
// something solid at speed (or the bike goes over), the rider is thrown off and lies as a
// ragdoll (`isRagdoll`, one for the program) with the crash sound; after a while the rider is
// put back in the saddle with the bike upright.
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"

namespace tv {

class AudioSource;
class BikeController;
class GameObject;

class RiderAnimation : public Component {
public:
    // --- slots, filled by whoever seats the rider
    Ref<GameObject> bike;                                      // the bike's root (with its BikeController)
    Ref<GameObject> rider;                                     // the character
    Ref<GameObject> ridingAnchor;                              // where the rider sits ("IKPositionBike")
    Ref<GameObject> rightHand, leftHand, rightFoot, leftFoot;  // the rider's IK points
    Ref<GameObject> eventPoint;  // front of the bike that detects crashes ("Hiter")
    Ref<AudioSource> crashSound;

    float crashSpeed = 30;      // km/h from which a hit at the event point throws the rider off
    float eventRadius = 0.25f;  // metres around the event point that count as a hit
    float crashLean = 70;       // degrees of lean that count as going over
    float getUpAfter = 3;       // seconds lying before the rider is back on the bike

    // True while a rider lies thrown off.
    static inline ProgramWide<bool> isRagdoll{false};

    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layerIndex) override;
    void VisitFields(FieldVisitor& v) const override;

    // Throws the rider off now.
    void Crash();

private:
    BikeController* bikeController() const;
    bool EventPointHits() const;
    void GetUp();
    void Seat();

    float lying_ = 0;
};

}  // namespace tv
