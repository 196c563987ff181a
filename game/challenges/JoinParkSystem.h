#pragma once
// The parking ground's entry zone "JoinPark": while the player's car stands in it the offer panel
// shows the next level ("Level: " + its number) and its money. It exists only in the "Normal"
// play mode.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ParkingSystem;
namespace tv {
class Text;
}

class JoinParkSystem : public tv::Component {
public:
    tv::Ref<tv::GameObject> joinPark_Panel;
    tv::Ref<tv::Text> levelText, rewardText;
    // Knows how many levels there are, so that the offer names a level that exists.
    tv::Ref<ParkingSystem> parkingSystem;

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(tv::Collider& other) override;
    void OnTriggerExit(tv::Collider& other) override;

private:
    void ShowOffer();
    // Counts the car's colliders inside: the panel shows while any is.
    void CountCarCollider(tv::Collider& other, int step);
    int carColliders_ = 0;
};
