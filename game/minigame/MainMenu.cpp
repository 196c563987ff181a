/*
 * Switches the logo on and off together with the menu.
 */
#include "game/minigame/MainMenu.h"

#include "engine/ui/Text.h"

void MainMenu::OnEnable() {
    if (logo) logo->SetEnabled(true);
}

void MainMenu::OnDisable() {
    if (logo) logo->SetEnabled(false);
}
