#pragma once
// The tournament's entry zone: driving the player's car into it opens the tournament panel,
// driving out closes it. Tournaments belong to the normal mode only.
#include "engine/core/Component.h"

class JoinTournament : public tv::Component {
public:
    tv::Ref<tv::GameObject> tournament_Panel;

    void Start() override;
    void OnTriggerEnter(tv::Collider& other) override;
    void OnTriggerExit(tv::Collider& other) override;
};
