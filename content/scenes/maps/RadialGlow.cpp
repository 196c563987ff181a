#include "content/scenes/maps/RadialGlow.h"

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace maps {

std::shared_ptr<tv::Texture> RadialGlow(int size, const std::function<float(float)>& alpha) {
    // White all over: only the coverage is kept, and only on the GPU once drawn.
    auto t = std::make_shared<tv::Texture>(size, size, tv::TextureFormat::Alpha8);
    t->readable = false;
    const float half = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y,
                        {1, 1, 1, alpha(glm::length(tv::Vector2{x + 0.5f - half, y + 0.5f - half}) / half)});
    t->Apply();
    return t;
}

}  // namespace maps
