#pragma once
// Every profile key the game uses, in one place. Composed keys are plain concatenations.
#include <string>
#include <string_view>

namespace ProfileKeys {

// Currencies and start-up grants
inline constexpr const char* Money = "Money";
inline constexpr const char* PMoney = "PMoney";  // gold
inline constexpr const char* StartMoney = "StartMoney";
inline constexpr const char* BoyamaBaslangic = "BoyamaBaslangic";

// Menu, maps and progress
inline constexpr const char* OneTimeShowinFirstPlay = "OneTimeShowinFirstPlay";
inline constexpr const char* SnowyMountains = "SnowyMountains";  // bought
inline constexpr const char* Desert2 = "Desert2";                // bought
inline std::string QuestMap(std::string_view map) { return "QuestMap" + std::string(map); }
inline std::string HadStarCount(std::string_view mapScene) { return std::string(mapScene) + "_HadStarCount"; }
inline constexpr const char* TotalStarCount = "TotalStarCount";
inline constexpr const char* Level = "Level";
inline std::string LevelReward(int n) { return "LevelReward_" + std::to_string(n); }  // 1..8
inline constexpr const char* DecreaseADS = "DecreaseADS";
inline constexpr const char* NoADS = "NoADS";
inline constexpr const char* DriftPointMultiplyLevel = "DriftPointMultiplyLevel";
inline constexpr const char* VideoADS_RewardMultiply = "VideoADS_RewardMultiply";
inline constexpr const char* FinishAd = "FinishAd";

// Garages, characters and cars
inline constexpr const char* CharacterSelected = "CharacterSelected";
inline constexpr const char* isSelectedGarage = "isSelectedGarage";
inline constexpr const char* SelectedGarageName = "SelectedGarageName";
inline constexpr const char* Garage2 = "Garage2";  // bought
inline constexpr const char* UsingGarage = "UsingGarage";
inline constexpr const char* Garage1SelectedCar = "Garage1SelectedCar";
inline constexpr const char* Garage2SelectedCar = "Garage2SelectedCar";
// The selected-car key of garage `g` as "UsingGarage" numbers it (1 and 2 above; 0 when none).
inline std::string GarageSelectedCar(int g) { return "Garage" + std::to_string(g) + "SelectedCar"; }
inline constexpr const char* isEverEnterCarinGarage = "isEverEnterCarinGarage";
inline constexpr const char* isEverEnterCarinGarage2 = "isEverEnterCarinGarage2";
// A car name ("Camaro_withDoor") is itself the owned flag.
inline std::string CarTexture(std::string_view carName) { return std::string(carName) + "_Texture"; }
inline constexpr const char* SellBuy_CarSelect = "SellBuy_CarSelect";

// Options
inline constexpr const char* MusicStart = "MusicStart";
inline constexpr const char* Global_Volume = "Global_Volume";
inline constexpr const char* Music_Volume = "Music_Volume";
inline constexpr const char* InputSelect_int = "InputSelect_int";
inline constexpr const char* ShadowsOff = "ShadowsOff";  // true: the sun's shadows are not drawn

// Quest counters
inline constexpr const char* QuestBuyCarCount = "QuestBuyCarCount";
inline constexpr const char* QuestDressUpCount = "QuestDressUpCount";
inline constexpr const char* QuestJumpCount = "QuestJumpCount";
inline constexpr const char* QuestLevelUpCount = "QuestLevelUpCount";
inline constexpr const char* QuestPlayedMapCount = "QuestPlayedMapCount";
inline constexpr const char* QuestPaintCount = "QuestPaintCount";
inline constexpr const char* QuestPaintSaveCount = "QuestPaintSaveCount";
inline constexpr const char* QuestUsePortalCount = "QuestUsePortalCount";
inline constexpr const char* QuestTakePhotoCount = "QuestTakePhotoCount";
inline constexpr const char* QuestPhoneBatteryCount = "QuestPhoneBatteryCount";
inline constexpr const char* QuestMiniGameTotalScoreCount = "QuestMiniGameTotalScoreCount";
inline constexpr const char* QuestWatchVideoCount = "QuestWatchVideoCount";
// Goal state of a quest counter: 0 not met, 1 met, 2 claimed. goal is 0, 1 or 2.
inline std::string QuestReward(std::string_view counter, int goal) {
    return std::string(counter) + "_Reward" + std::to_string(goal);
}

// Phone
inline constexpr const char* usingTimeBatteryBool = "usingTimeBatteryBool";
inline constexpr const char* usingTimeBattery = "usingTimeBattery";
inline constexpr const char* musicVolumeBool = "musicVolumeBool";
inline constexpr const char* musicVolume = "musicVolume";
inline constexpr const char* orderMusic = "orderMusic";
inline constexpr const char* photoNumbers = "photoNumbers";

// Challenges and wardrobe
inline constexpr const char* ParkLevel = "ParkLevel";
inline constexpr const char* FirstClothes = "FirstClothes";
// The worn item's index per clothing category; each category's name is its key.
inline constexpr const char* ClothCategories[] = {"Beards", "Bottoms",    "Eyewears", "Gloves", "Hairs",
                                                  "Masks",  "Moustaches", "Shoes",    "Tops",   "Hats"};

}  // namespace ProfileKeys
