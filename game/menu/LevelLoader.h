#pragma once
// A button utility: loads the named scene at once, without the black screen.
#include "engine/core/Component.h"

#include <string>

class LevelLoader : public tv::Component {
public:
    void LoadLevel(const std::string& levelName);
};
