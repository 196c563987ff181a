#pragma once
// The phone mini-game's sounds, made by the synthesiser the first time each is loaded:
//   tv::Resources::Load<tv::AudioClip>(tv::DualoSounds::kMusic)
namespace tv {

struct DualoSounds {
    static constexpr const char* kMusic = "Sounds/DualoMusic";  // an arcade loop, seamless
    static constexpr const char* kClick = "Sounds/DualoClick";
    static constexpr const char* kCollect = "Sounds/DualoCollect";
    static constexpr const char* kWin = "Sounds/DualoWin";
    static constexpr const char* kLose = "Sounds/DualoLose";
};

}  // namespace tv
