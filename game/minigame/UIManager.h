#pragma once
// The mini-game's screens: the change between the main menu and the in-game screen (0.3 s), and
// the popup that closes when a touch begins outside it.
#include "engine/core/Component.h"

class InGameUI;
class MainMenu;
class PopUp;

enum class Menus { MAIN = 0, INGAME = 1, GAMEOVER = 2 };

class UIManager : public tv::Component {
public:
    static constexpr float kScreenChangeSeconds = 0.3f;

    tv::Ref<MainMenu> mainMenu;
    tv::Ref<InGameUI> inGameUI;
    tv::Ref<PopUp> popUps;
    tv::Ref<tv::GameObject> activePopUp;  // closes on a touch outside it; none: null
    tv::Ref<tv::GameObject> panel;        // the dimming panel behind popups

    void ActivateUI(Menus menutype);
    // Opens a popup by one of PopUp's operations and shows the dimming panel behind it.
    void OpenPopUp(void (PopUp::*open)());
    void Update() override;
    // A change still waiting when the game is hidden completes at once, so the game never
    // reopens on no screen.
    void OnDisable() override;

private:
    tv::Routine ShowLater(tv::Ref<tv::GameObject> screen);
    tv::RoutineHandle change_;
    tv::Ref<tv::GameObject> waiting_;  // the screen the change will show
};
