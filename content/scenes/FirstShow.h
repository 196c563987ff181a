#pragma once
// Builder work put off until its object first shows: pictures and sounds that a hidden part of
// the game needs are made when the player first opens that part, not while the scene loads.
//
//   show->Then([image] { image->sprite.texture = Icons::Get("Star"); });
//
// The steps run in order when the object wakes (at the end of the scene's build if it is shown
// then); a step added after that runs at once.
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace tv {
class Image;
class Texture;
}  // namespace tv

class FirstShow : public tv::Component {
public:
    void Then(std::function<void()> step);
    void Awake() override;

private:
    std::vector<std::function<void()>> steps_;
    bool shown_ = false;
};

// Puts the picture `draw` makes on `image` when the image first shows.
void DrawOnShow(tv::Image* image, std::function<std::shared_ptr<tv::Texture>()> draw);
