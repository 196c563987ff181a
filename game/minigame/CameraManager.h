#pragma once
// Holds the mini-game's own camera, which draws its world into the phone's "Games" screen.
#include "engine/core/Component.h"

namespace tv {
class Camera;
}

class CameraManager : public tv::Component {
public:
    tv::Ref<tv::Camera> main;
};
