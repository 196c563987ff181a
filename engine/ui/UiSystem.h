#pragma once
// Lays out every canvas, routes touches to widgets at the start of the frame, and fills the
// frame's UI draw list after LateUpdate. Works without any renderer (headless): layout, touches
// and texts behave the same.
#include "engine/core/Engine.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace tv {

class Canvas;

class UiSystem : public EngineSystem {
public:
    // The current engine's UI system (and its input system), made on first use; null outside an engine.
    static UiSystem* Get();

    void Add(Canvas& c);
    void Remove(Canvas& c);

    // Lays every canvas out now; the graphics to draw, in draw order.
    void Layout();
    const std::vector<PlacedGraphic>& drawOrder() const { return drawOrder_; }
    // Touch targets, top-most first, from the latest layout.
    const std::vector<PlacedGraphic>& hitOrder() const { return hitOrder_; }
    // Appends the latest layout's quads to `out` (of the canvases behind the world first).
    void Draw(std::vector<UiQuad>& out);
    EventSystem& events() { return events_; }

    void BeginFrame() override;
    void Animate(float dt) override;

private:
    // Appends the quads of the graphics drawOrder_[from, to).
    void Draw(size_t from, size_t to, std::vector<UiQuad>& out);

    std::vector<Canvas*> canvases_;
    size_t behindWorld_ = 0;  // the first graphics of drawOrder_ are of canvases behind the world
    std::vector<PlacedGraphic> drawOrder_;
    std::vector<PlacedGraphic> hitOrder_;
    std::vector<UiQuad> scratch_;  // one graphic's quads in its own space
    std::vector<UiQuad> frame_;
    EventSystem events_;
};

}  // namespace tv
