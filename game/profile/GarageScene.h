#pragma once
// Which scene the remembered garage choice leads to. Only the two garages may be entered through
// "SelectedGarageName"; any other stored name (a map, the character scene) leads to the garage
// choice, with one warning line, so that a damaged or edited profile can't loop or skip the garage.
#include <string>
#include <string_view>

class GarageScene {
public:
    static constexpr const char* kGarageChoice = "GarageMenu";
    static constexpr const char* kFirstGarage = "Garage";
    static constexpr const char* kSecondGarage = "Garage2";

    // The garage named by "SelectedGarageName"; `whenNone` when no name is stored; the garage
    // choice for a name that is not a garage.
    static std::string Remembered(std::string_view whenNone);
    // The character scene's way on: the remembered garage once one was chosen, else the choice.
    static std::string ToEnter();
    // The way back from a map: the remembered garage; with none chosen yet, the garage the game
    // would open: the first one, or the choice when the second one is owned too.
    static std::string ToReturnTo();
};
