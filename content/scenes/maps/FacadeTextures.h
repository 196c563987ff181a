#pragma once
// The city's facades, painted once: window styles for the upper floors and shop fronts for the
// ground floor, in white and greys so that a building's wall colour tints them. By day and by
// night the facades come in one texture each, laid out alike: a band per style, covering kBays
// bays of kBayWidth metres by kFloors floors of kFloorHeight metres, and one for the shops,
// kBays shops of one bay by one floor of kShopHeight metres. At night the walls are dark, each
// window lit or not at random, frames and sills dimly seen, the shop windows and signs alight.
#include "engine/render/Texture.h"

#include <memory>

namespace maps {

using namespace tv;

struct Facade {
    static constexpr int kBays = 4, kFloors = 4;
    static constexpr float kBayWidth = 4, kFloorHeight = 3.5f, kShopHeight = 4.5f;
    // Punched windows with frames and sills, a ribbon of glass, brick with tall windows.
    static constexpr int kStyles = 3;
    // The shops' index where a style is asked for (their band).
    static constexpr int kShops = kStyles;
    // A texture coordinate of plain wall in every style's band, for roofs.
    static constexpr float kPlainWall = 0.008f;

    // 512 × (kStyles × 512 + 256) pixels: the styles' bands from the bottom up, then the shops'.
    static std::shared_ptr<Texture> Day();
    static std::shared_ptr<Texture> Night();

    // Where style 0..kStyles-1 or kShops lies in either texture: texture v runs from v0 over
    // `height` as a band's own v runs from 0 to 1.
    struct Band {
        float v0, height;
        float V(float v) const { return v0 + v * height; }
    };
    static Band BandOf(int style);
};

}  // namespace maps
