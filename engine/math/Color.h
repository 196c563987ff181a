/*
 * Plain colour values: floats for computing and bytes for texture storage, both opaque white by
 * default and compared exactly, channel by channel.
 */
#pragma once
#include <glm/glm.hpp>

namespace tv {

// Linear RGBA, each 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    // Three arguments give an opaque colour. Nothing is clamped, so the caller keeps each channel
    // in range.
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    glm::vec4 vec() const { return {r, g, b, a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
};

// 8-bit RGBA, as textures store it.
struct Color32 {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
};

}  // namespace tv
