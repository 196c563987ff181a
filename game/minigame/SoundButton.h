#pragma once
// The main menu's sound switch, which shows its state on its own face.
#include "engine/core/Component.h"

#include <memory>

namespace tv {
class Image;
class Texture;
}  // namespace tv

class SoundButton : public tv::Component {
public:
    std::shared_ptr<tv::Texture> on, off;

    // The face tells the truth, also after the settings' switch has changed the volume.
    void Update() override;

    // Master volume exactly 0: on face, volume 1; exactly 1: off face, volume 0; both with the
    // click started first. Any other volume: nothing at all.
    void TurnUpDownSound();

private:
    void ShowFace(bool sounding);
};
