/*
 * Turns the stored garage name and flags into the scene to load. A stored name reaches a caller
 * only through the check in Remembered.
 */
#include "game/profile/GarageScene.h"

#include "engine/core/Log.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

std::string GarageScene::Remembered(std::string_view whenNone) {
    const std::string name = Profile::GetString(ProfileKeys::SelectedGarageName);
    if (name == kFirstGarage || name == kSecondGarage) return name;
    if (name.empty()) return std::string(whenNone);
    tv::Log::Warn("The remembered garage \"{}\" is not a garage; going to the garage choice", name);
    return kGarageChoice;
}

std::string GarageScene::ToEnter() {
    return Profile::GetBool(ProfileKeys::isSelectedGarage) ? Remembered(kGarageChoice) : kGarageChoice;
}

std::string GarageScene::ToReturnTo() {
    // With Garage2 owned and no name stored this gives "GarageMenu"; a stored "Garage" wins
    // whether or not Garage2 is owned.
    return Remembered(Profile::GetBool(ProfileKeys::Garage2) ? kGarageChoice : kFirstGarage);
}
