#pragma once
// A square white texture whose alpha falls off from the centre: the glows of lights on screen.
#include <functional>
#include <memory>

namespace tv {
class Texture;
}

namespace maps {

// `size` pixels across; `alpha` gives the opacity at a distance from the centre (0) to the
// middle of an edge (1) and beyond into the corners.
std::shared_ptr<tv::Texture> RadialGlow(int size, const std::function<float(float)>& alpha);

}  // namespace maps
