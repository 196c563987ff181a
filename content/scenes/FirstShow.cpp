/*
 * Queues steps until the object's Awake and runs later ones at once; the image form keeps its
 * queue on the image's own object.
 */
#include "content/scenes/FirstShow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <utility>

void FirstShow::Then(std::function<void()> step) {
    if (shown_)
        step();
    else
        steps_.push_back(std::move(step));
}

void FirstShow::Awake() {
    // Set first, so a step that itself calls Then has the new one run at once.
    shown_ = true;
    for (const auto& step : std::exchange(steps_, {})) step();
}

void DrawOnShow(tv::Image* image, Drawing draw) {
    tv::GameObject* g = image->gameObject();
    auto* show = g->GetComponent<FirstShow>();
    if (!show) show = g->AddComponent<FirstShow>();
    DrawOnShow(show, image, std::move(draw));
}
