#pragma once
// What the UI asks the renderer to draw over the 3D view each frame: textured, tinted quads in
// screen pixels (origin bottom-left), in order (later quads over earlier ones).
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <vector>

namespace tv {

class Texture;

struct UiQuad {
    // Screen-space corners, counter-clockwise from bottom-left (lets rotated widgets draw).
    Vector2 corners[4];
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    Color color;
    const Texture* texture = nullptr;  // null: plain colour
    // Scissor in screen pixels (x, y, w, h); w < 0: none.
    Vector4 clip{0, 0, -1, -1};
};

// The canvas fills the frame's list after LateUpdate (its Animate hook); the renderer draws it
// over the cameras' image in its Render hook and clears it. Quads of canvases behind the world
// are kept apart: the renderer draws them on the screen before the cameras.
class UiDrawList {
public:
    static UiDrawList& Frame();

    void Add(const UiQuad& q) { quads_.push_back(q); }
    void AddBehind(const UiQuad& q) { behind_.push_back(q); }
    void Clear() {
        quads_.clear();
        behind_.clear();
    }
    const std::vector<UiQuad>& quads() const { return quads_; }
    const std::vector<UiQuad>& behind() const { return behind_; }

private:
    std::vector<UiQuad> quads_, behind_;
};

}  // namespace tv
