#pragma once
// The game's sounds, made by the synthesiser the first time each is loaded:
//   tv::Resources::Load<tv::AudioClip>(tv::Sounds::kClick)
// Songs load by Sounds::SongPath(title); a song's clip is named after its title.
#include "engine/audio/GroundSurface.h"

#include <array>
#include <string>
#include <string_view>

namespace tv {

struct Sounds {
    static constexpr const char* kClick = "Sounds/Click";
    static constexpr const char* kCountdownBeep = "Sounds/CountdownBeep";
    static constexpr const char* kCountdownGo = "Sounds/CountdownGo";
    static constexpr const char* kCollect = "Sounds/Collect";
    static constexpr const char* kWin = "Sounds/Win";
    static constexpr const char* kLose = "Sounds/Lose";
    static constexpr const char* kEngineHum = "Sounds/EngineHum";  // loops seamlessly
    static constexpr const char* kCrash = "Sounds/Crash";
    static constexpr const char* kHorn = "Sounds/Horn";
    static constexpr const char* kDoorOpen = "Sounds/DoorOpen";
    static constexpr const char* kDoorClose = "Sounds/DoorClose";
    // Driving, all looping but the thump: tyres sliding, air rushing past, a hard landing.
    static constexpr const char* kTyreSqueal = "Sounds/TyreSqueal";
    static constexpr const char* kWind = "Sounds/Wind";
    static constexpr const char* kLandingThump = "Sounds/LandingThump";
    // The phone camera's shutter: the blades' snap and their return.
    static constexpr const char* kShutter = "Sounds/Shutter";
    // Air rushing past beating wings: a bird taking off, a panel sliding in.
    static constexpr const char* kWhoosh = "Sounds/Whoosh";
    // By Surface: tyres rolling over the ground (looping), and one footstep on it.
    static constexpr std::array<const char*, kSurfaceCount> kRolling = {
        "Sounds/RollAsphalt", "Sounds/RollGravel", "Sounds/RollGrass", "Sounds/RollSnow"};
    static constexpr std::array<const char*, kSurfaceCount> kSteps = {
        "Sounds/StepAsphalt", "Sounds/StepGravel", "Sounds/StepGrass", "Sounds/StepSnow"};

    // The phone's play list, in order.
    static constexpr std::array<std::string_view, 4> kSongs = {"Sunset Drive", "Neon Avenue", "Desert Run",
                                                               "Snow Line"};
    static std::string SongPath(std::string_view title);
};

}  // namespace tv
