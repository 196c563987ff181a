/*
 * Checks a knockout tournament of eight racers, from the random draw of opponents to the payout
 * and the reset. The component is wired by hand to a small panel, and the tests supply both the
 * button presses and the race results, so no race runs. The round counter ties the steps together:
 * 0 means no tournament, 1 to 3 the round to be raced, 4 a finished bracket. One button joins at 0
 * and clears at 4, so a test that plays several tournaments on one panel must end each with a
 * clearing press before it can join the next.
 */
#include "game/challenges/TournamentSystem.h"

#include "tests/game/GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/menu/TextNote.h"
#include "game/profile/Profile.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tv::test {
namespace {

// The index keeps the names distinct, which the checks for repeats rely on. An n of 0 gives an
// empty list.
std::vector<std::string> Names(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("Racer " + std::to_string(i));
    return names;
}

TEST(TournamentNames, DrawsWithoutRepeatsAndMovesTheDrawnToTheEnd) {
    // The pairs cover a list that is just long enough, longer, too short and empty. With 3 names
    // listed and 7 wanted, the draw is expected to stop at 3.
    const struct { int listed, drawn; } cases[] = {{7, 7}, {8, 7}, {16, 7}, {20, 7}, {3, 7}, {0, 7}};
    for (const auto& c : cases)
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Random::InitState(seed);
            std::vector<std::string> names = Names(c.listed);
            const std::vector<std::string> drawn = TournamentSystem::DrawNames(names, c.drawn);
            // This has to be an ASSERT: the tail check below steps back drawn.size() places from
            // the end of names, and a draw longer than the list would step past its beginning.
            ASSERT_EQ(static_cast<int>(drawn.size()), std::min(c.listed, c.drawn)) << c.listed;
            EXPECT_EQ(std::set(drawn.begin(), drawn.end()).size(), drawn.size()) << "a name drawn twice";
            // DrawNames reorders the list it is given, so both sides are sorted before comparing.
            // Equal results mean that nothing was lost, added or doubled.
            std::vector<std::string> sorted = names, all = Names(c.listed);
            std::sort(sorted.begin(), sorted.end());
            std::sort(all.begin(), all.end());
            EXPECT_EQ(sorted, all) << "the list keeps every name once";
            // With 16 listed and 7 drawn, names[9] to names[15] must equal drawn[0] to drawn[6].
            EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), names.end() - static_cast<long>(drawn.size())))
                << "the drawn names stand at the end, in the order drawn";
        }
}

TEST(TournamentNames, DrawsDifferentBracketsFromALongList) {
    std::set<std::vector<std::string>> brackets;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Random::InitState(seed);
        std::vector<std::string> names = Names(16);
        brackets.insert(TournamentSystem::DrawNames(names, 7));
    }
    // Ten seeds need to give only six different brackets, so a few may coincide. The set compares
    // whole vectors, so the same names in another order count as a different bracket.
    EXPECT_GT(brackets.size(), 5u);
}

// Builds the panel that the component expects: 8, 4 and 2 slots for the three rounds, the winner
// texts, the entry price and the two buttons. It starts in the state before joining, with the
// winner texts and the give-up button hidden.
class TournamentTest : public GameTest {
protected:
    TournamentTest() {
        GameObject* panel = GameObject::Create("Tournament_Panel");
        t = panel->AddComponent<TournamentSystem>();
        for (size_t i = 0; i < 8; ++i) t->cupPart1[i] = Slot(panel, "CupPart1_" + std::to_string(i));
        for (size_t i = 0; i < 4; ++i) t->cupPart2[i] = Slot(panel, "CupPart2_" + std::to_string(i));
        for (size_t i = 0; i < 2; ++i) t->cupPart3[i] = Slot(panel, "CupPart3_" + std::to_string(i));
        t->winnerText = Child<Text>(panel, "WinnerText");
        t->winnerRacerText = Child<Text>(panel, "WinnerRacerText");
        t->winnerText->gameObject()->SetActive(false);
        t->winnerRacerText->gameObject()->SetActive(false);
        t->entryPriceText = Child<Text>(panel, "TournamentEntryPrice");
        t->tournamentButton = Child<Button>(panel, "TournamentButton");
        label = Child<Text>(t->tournamentButton->gameObject(), "Text");
        label->text = "CREATE";
        t->giveUpButton = GameObject::Create("GiveUpTournament", panel->transform());
        t->giveUpButton->SetActive(false);
        // Sixteen names leave nine undrawn after a draw of seven, so the tests can see that the
        // list keeps them.
        t->allRacerNames = Names(16);
        Profile::SetInt("Money", 100000);
    }
    template <class T>
    T* Child(GameObject* parent, const std::string& name) {
        return GameObject::Create(name, parent->transform())->AddComponent<T>();
    }
    // Each text gets a plate of its own, because the mark for a won match is the colour of the
    // Shadow on the text's parent. A shared plate would mark several racers at once.
    Text* Slot(GameObject* panel, const std::string& name) {
        GameObject* plate = GameObject::Create(name + "Plate", panel->transform());
        plate->AddComponent<Shadow>()->effectColor = TournamentSystem::kResetColor;
        return Child<Text>(plate, name);
    }
    static const std::string& Of(const Ref<Text>& slot) { return slot->text; }
    static bool Won(const Ref<Text>& slot) {
        return slot->transform()->parent()->gameObject()->GetComponent<Shadow>()->effectColor ==
               TournamentSystem::kWonColor;
    }
    // The winner's slot `next` holds one racer of the match `a`-`b`, and only that one is marked.
    static void ExpectDecided(const Ref<Text>& a, const Ref<Text>& b, const std::string& next) {
        EXPECT_TRUE(next == Of(a) || next == Of(b)) << next << " is not from " << Of(a) << " / " << Of(b);
        // Comparing two booleans checks both directions: the racer who moved on must be marked and
        // the other must not. It works because the two names of a match differ.
        EXPECT_EQ(Won(a), next == Of(a)) << Of(a);
        EXPECT_EQ(Won(b), next == Of(b)) << Of(b);
    }
    void ExpectBracketDecided() const {
        // Slots 2k and 2k+1 of one round feed slot k of the next. For k = 3, the match between
        // cupPart1[6] and cupPart1[7] fills cupPart2[3].
        for (size_t k = 0; k < 4; ++k)
            ExpectDecided(t->cupPart1[2 * k], t->cupPart1[2 * k + 1], Of(t->cupPart2[k]));
        for (size_t k = 0; k < 2; ++k)
            ExpectDecided(t->cupPart2[2 * k], t->cupPart2[2 * k + 1], Of(t->cupPart3[k]));
        // The winner text shows the player as "YOU" while the slots hold ":.YOU.:", so the name is
        // mapped back before it is compared with the finalists.
        ExpectDecided(t->cupPart3[0], t->cupPart3[1],
                      Of(t->winnerRacerText) == "YOU" ? ":.YOU.:" : Of(t->winnerRacerText));
    }
    // What the race run does after a lost round.
    void LoseRace() {
        // The counter moves on before each call, so LoseFunction sees the number after the round
        // being decided. The loop ends once the counter has passed kLastRound, which leaves the
        // whole bracket decided.
        while (t->partCounter <= TournamentSystem::kLastRound) {
            ++t->partCounter;
            t->LoseFunction();
        }
    }

    TournamentSystem* t = nullptr;
    // The caption on the tournament button, which tells what the next press does: CREATE, RACE! or
    // CLEAR.
    Text* label = nullptr;
};

TEST_F(TournamentTest, JoiningPaysTheFeeWhenTheMoneyCoversIt) {
    // The fee is 20000. Exactly that much is enough and leaves 0, while 19999 is refused and stays
    // untouched.
    const struct {
        int money;
        bool joins;
        int left;
    } cases[] = {{20000, true, 0}, {19999, false, 19999}, {0, false, 0}, {300000, true, 280000}};
    for (const auto& c : cases) {
        // The cases share one panel, so what a join changes is put back by hand. With the counter
        // still at 1, the next press would not be a new attempt to join.
        t->partCounter = 0;
        label->text = "CREATE";
        TextNote::translatedSentence = "";
        Profile::SetInt("Money", c.money);
        t->TournamentButton();
        EXPECT_EQ(Profile::GetInt("Money"), c.left) << c.money;
        EXPECT_EQ(t->partCounter, c.joins ? 1 : 0) << c.money;
        EXPECT_EQ(label->text, c.joins ? "RACE!" : "CREATE") << c.money;
        EXPECT_EQ(t->entryPriceText->gameObject()->activeSelf(), !c.joins) << c.money;
        EXPECT_EQ(t->giveUpButton->activeSelf(), c.joins) << c.money;
        EXPECT_EQ(TextNote::translatedSentence.get(), c.joins ? "" : "Money is not enough.") << c.money;
        if (!c.joins) {
            EXPECT_EQ(TextNote::maxDurationSec.get(), 1);
        }
        // A successful join hides the price, and a refused one is expected to leave it showing, so
        // it is shown again for the next case.
        t->entryPriceText->gameObject()->SetActive(true);
    }
}

TEST_F(TournamentTest, TheBracketHasThePlayerFirstAndSevenDrawnOpponents) {
    t->TournamentButton();
    EXPECT_EQ(Of(t->cupPart1[0]), ":.YOU.:");
    EXPECT_EQ(t->selectedRacerNames[0], ":.YOU.:");
    std::set<std::string> opponents;
    for (size_t i = 1; i < 8; ++i) {
        EXPECT_EQ(Of(t->cupPart1[i]), t->selectedRacerNames[i]);
        // The seven drawn names stand at the end of the sixteen: i = 1 reads index 9 and i = 7
        // reads index 15.
        EXPECT_EQ(t->allRacerNames[8 + i], t->selectedRacerNames[i]);
        opponents.insert(Of(t->cupPart1[i]));
    }
    EXPECT_EQ(opponents.size(), 7u);
    EXPECT_FALSE(opponents.contains(""));
    EXPECT_EQ(t->allRacerNames.size(), 16u);
}

TEST_F(TournamentTest, WinningEveryRoundPaysThePrizeOnce) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Random::InitState(seed);
        t->TournamentButton();  // join
        // Read after joining, so that the fee is already paid and later differences come from
        // winnings alone.
        const int afterFee = Profile::GetInt("Money");
        t->GoNextPart();  // round one won
        EXPECT_EQ(t->partCounter, 2);
        EXPECT_EQ(Of(t->cupPart2[0]), ":.YOU.:");
        EXPECT_TRUE(Won(t->cupPart1[0]));
        t->GoNextPart();  // round two won
        EXPECT_EQ(Of(t->cupPart3[0]), ":.YOU.:");
        // Two won rounds pay nothing; the money comes with the final.
        EXPECT_EQ(Profile::GetInt("Money"), afterFee);
        t->GoNextPart();  // the final won
        EXPECT_EQ(t->partCounter, 4);
        // In the first pass 100000 less the fee is 80000, and the prize makes it 355000. The money
        // carries over into the next pass.
        EXPECT_EQ(Profile::GetInt("Money"), afterFee + 275000);
        EXPECT_EQ(Of(t->winnerRacerText), "YOU");
        EXPECT_TRUE(t->winnerText->gameObject()->activeSelf());
        EXPECT_TRUE(Won(t->cupPart3[0]));
        EXPECT_EQ(TextNote::translatedSentence.get(), "Congratulations! You won Tournament!");
        EXPECT_EQ(TextNote::maxDurationSec.get(), 3);
        ExpectBracketDecided();
        t->TournamentButton();  // clear
        // The clearing press must not pay the prize a second time.
        EXPECT_EQ(Profile::GetInt("Money"), afterFee + 275000);
    }
}

TEST_F(TournamentTest, ALostRoundHandsThePlayersLaterMatchesToTheOpponent) {
    const struct {
        int lostRound;
        const char* wonBy;  // the slot that takes the player's place
    } cases[] = {{1, "CupPart1_1"}, {2, "CupPart2_1"}, {3, "CupPart3_1"}};
    for (const auto& c : cases)
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            Random::InitState(seed);
            Profile::SetInt("Money", 100000);
            t->TournamentButton();  // join
            // Wins every round before the lost one: no call for a loss in round 1, two calls for a
            // loss in round 3.
            for (int round = 1; round < c.lostRound; ++round) t->GoNextPart();
            // Taken just before the loss, since losing must neither cost anything more nor give
            // the fee back.
            const int money = Profile::GetInt("Money");
            LoseRace();
            EXPECT_EQ(t->partCounter, 4);
            EXPECT_EQ(label->text, "CLEAR");
            EXPECT_EQ(Profile::GetInt("Money"), money);
            ASSERT_TRUE(t->winnerRacerText->gameObject()->activeSelf());
            EXPECT_NE(Of(t->winnerRacerText), ":.YOU.:");
            ExpectBracketDecided();
            const Text* opponent = GameObject::Find(c.wonBy)->GetComponent<Text>();
            // The place the player would have moved into by winning: the next round's first slot,
            // or the winner text after the final.
            const std::string next = c.lostRound == 1   ? Of(t->cupPart2[0])
                                     : c.lostRound == 2 ? Of(t->cupPart3[0])
                                                        : Of(t->winnerRacerText);
            EXPECT_EQ(next, opponent->text) << "lost round " << c.lostRound << ", seed " << seed;
            t->TournamentButton();  // clear
        }
}

TEST_F(TournamentTest, GivingUpDecidesTheBracketAndClearingResetsIt) {
    t->TournamentLose();  // no tournament yet: nothing to give up
    EXPECT_EQ(t->partCounter, 0);
    EXPECT_FALSE(t->winnerRacerText->gameObject()->activeSelf());
    EXPECT_FALSE(t->giveUpButton->activeSelf());

    t->TournamentButton();  // join
    // Giving up in round one settles all three rounds in one call, so the counter goes from 1
    // straight to 4.
    t->TournamentLose();
    EXPECT_EQ(t->partCounter, 4);
    EXPECT_EQ(label->text, "CLEAR");
    // The first opponent takes the player's place in the second round, as after a race lost in
    // round one.
    EXPECT_EQ(Of(t->cupPart2[0]), Of(t->cupPart1[1]));
    EXPECT_FALSE(t->giveUpButton->activeSelf());
    ExpectBracketDecided();

    t->TournamentButton();  // clear
    EXPECT_EQ(t->partCounter, 0);
    EXPECT_EQ(label->text, "CREATE");
    for (const Ref<Text>& slot : t->cupPart1) {
        EXPECT_EQ(Of(slot), "");
        EXPECT_FALSE(Won(slot));
    }
    for (const Ref<Text>& slot : t->cupPart2) EXPECT_EQ(Of(slot), "");
    for (const Ref<Text>& slot : t->cupPart3) EXPECT_EQ(Of(slot), "");
    // Compared with the reset colour itself, because a slot that is merely not marked as won could
    // still have some other colour.
    EXPECT_EQ(t->cupPart3[0]->transform()->parent()->gameObject()->GetComponent<Shadow>()->effectColor,
              TournamentSystem::kResetColor);
    for (const std::string& name : t->selectedRacerNames) EXPECT_EQ(name, "");
    EXPECT_FALSE(t->winnerText->gameObject()->activeSelf());
    EXPECT_FALSE(t->winnerRacerText->gameObject()->activeSelf());
    EXPECT_TRUE(t->entryPriceText->gameObject()->activeSelf());
    EXPECT_EQ(t->allRacerNames.size(), 16u);
}

}  // namespace
}  // namespace tv::test
