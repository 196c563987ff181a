#pragma once
// The game-over popup's restart: a new run at once, without the click.
#include "engine/core/Component.h"

class RestartButton : public tv::Component {
public:
    void OnClickRestartButton();
};
