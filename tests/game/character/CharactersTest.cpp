/*
 * Checks that a Characters component can turn its human into the player, reached through the
 * shared Menu::Player_Obj, and that a jump both raises the static HumanController::JumpBool and
 * adds to a count kept in the profile.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "game/character/Characters.h"
#include "game/character/HumanController.h"
#include "game/menu/Menu.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

namespace tv::test {
namespace {

using CharactersTest = GameTest;

TEST_F(CharactersTest, SetTagMakesTheCharacterThePlayerAndShowsIt) {
    GameObject* human = GameObject::Create("GarageHuman");
    human->SetActive(false);
    auto* holder = GameObject::Create("Characters")->AddComponent<Characters>();
    holder->human = human;
    holder->SetTag();
    EXPECT_EQ(Menu::Player_Obj->get(), human);
    EXPECT_EQ(human->tag, "Player");
    EXPECT_TRUE(human->activeSelf());
}

TEST_F(CharactersTest, EveryCountingJumpAsksForAJumpAndCountsIt) {
    auto* holder = GameObject::Create("Characters")->AddComponent<Characters>();
    for (int n = 1; n <= 3; ++n) {
        // Lowered before each call, since nothing here uses up the request and a flag left from
        // the first pass would satisfy the later ones.
        HumanController::JumpBool = false;
        holder->AllHumanJump();
        EXPECT_TRUE(HumanController::JumpBool);
        EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestJumpCount), n);
    }
}

}  // namespace
}  // namespace tv::test
