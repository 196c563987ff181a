#pragma once
// The button for the makers' other games: opens the store's page listing them.
#include "engine/core/Component.h"

#include <string>

class OyunGosterme : public tv::Component {
public:
    std::string gamesURL;  // the store's developer page (a scene setting)
    void GamesPanel();
};
