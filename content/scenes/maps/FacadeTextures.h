#pragma once
// The city's facades, painted once: window styles for the upper floors and shop fronts for the
// ground floor, in white and greys so that a building's wall colour tints them. A style texture
// covers kBays bays of kBayWidth metres by kFloors floors of kFloorHeight metres; the shop
// texture kBays shops of one bay by one floor of kShopHeight metres.
#include "engine/render/Texture.h"

#include <memory>

namespace maps {

using namespace tv;

struct Facade {
    static constexpr int kBays = 4, kFloors = 4;
    static constexpr float kBayWidth = 4, kFloorHeight = 3.5f, kShopHeight = 4.5f;
    // Punched windows with frames and sills, a ribbon of glass, brick with tall windows.
    static constexpr int kStyles = 3;
    // A texture coordinate of plain wall in every style, for roofs.
    static constexpr float kPlainWall = 0.008f;

    // 512 × 512 pixels, style 0..kStyles-1 (others clamp).
    static std::shared_ptr<Texture> Style(int style);
    // 512 × 256 pixels.
    static std::shared_ptr<Texture> Shops();
};

}  // namespace maps
