/*
 * Passes the character to the menu, even when null, and turns a jump press into a shared flag and
 * a saved count.
 */
#include "game/character/Characters.h"

#include "game/character/HumanController.h"
#include "game/menu/Menu.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

void Characters::SetTag() {
    Menu::Player_Obj = human;
    if (!human) return;
    human->tag = "Player";
    human->SetActive(true);
}

void Characters::AllHumanJump() {
    HumanController::JumpBool = true;
    Profile::AddInt(ProfileKeys::QuestJumpCount, 1);
}
