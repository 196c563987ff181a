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
#include <utility>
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

using Drawing = std::function<std::shared_ptr<tv::Texture>()>;

// Puts the picture `draw` makes on the sprite or image `on` when `show`'s object first shows.
template <class T>
void DrawOnShow(FirstShow* show, T* on, Drawing draw) {
    show->Then([on = tv::Ref<T>(on), draw = std::move(draw)] {
        if (on) on->sprite.texture = draw();
    });
}

// Puts the picture `draw` makes on `image` when the image itself first shows.
void DrawOnShow(tv::Image* image, Drawing draw);
