#pragma once
// The colour a car's body texture starts with before it is ever painted.
#include "engine/math/Color.h"

#include <optional>
#include <string_view>

namespace BodyColors {

struct Entry {
    std::string_view car;
    unsigned char r, g, b;
};

inline constexpr Entry kDefaults[] = {
    {"i8_withDoor", 221, 221, 221},        {"Scirocco_withDoor", 197, 197, 197},
    {"Aventador_withDoor", 94, 219, 110},  {"Chiron_withDoor", 80, 142, 227},
    {"Land-Cruiser-200_withDoor", 94, 94, 94}, {"Skyline_withDoor", 240, 150, 37},
    {"M3-E46_withDoor", 76, 151, 253},     {"Passat_withDoor", 108, 140, 167},
    {"Mustang-GT_withDoor", 248, 67, 67},  {"Veyron_withDoor", 53, 68, 92},
    {"S600_withDoor", 83, 83, 83},         {"GranTurismo_withDoor", 233, 233, 233},
    {"Camaro_withDoor", 255, 224, 53},     {"Sahin_withDoor", 208, 57, 57},
    {"Megane-RS_withDoor", 233, 184, 58},
};

// Opaque; nothing for a car that is not in the table.
inline std::optional<tv::Color32> Default(std::string_view car) {
    for (const Entry& e : kDefaults)
        if (e.car == car) return tv::Color32{e.r, e.g, e.b, 255};
    return std::nullopt;
}

}  // namespace BodyColors
