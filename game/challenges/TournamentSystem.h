#pragma once
// The tournament, on the panel "Tournament_Panel": an eight-racer knock-out bracket of three
// rounds for a fee of 20000. The player sits in the first slot, ":.YOU.:", against seven
// opponents drawn from the list of racer names. Each round is one real race against a single
// computer car, run by the race entry: 1 lap "Short", then 2 laps "Middle", then the 2-lap
// "Long" final; every other match is a coin flip. Winning the final pays 275000; losing any
// round hands every later match of the player's slot to the opponent and shows the winner.
// The panel's one button joins ("CREATE"), starts the next round ("RACE!") and clears a decided
// bracket ("CLEAR").
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/challenges/RaceTournament.h"

#include <array>
#include <string>
#include <vector>

namespace tv {
class Button;
class Text;
}  // namespace tv
class JoinRaceSystem;

class TournamentSystem : public tv::Component, public RaceTournament {
public:
    static constexpr int kEntryFee = 20000;
    static constexpr int kFinalPrize = 275000;
    static constexpr int kLastRound = 3;
    static constexpr const char* kPlayerName = ":.YOU.:";
    static constexpr tv::Color kWonColor{0, 1, 0, 1};
    static constexpr tv::Color kResetColor{1, 0, 0, 206 / 255.f};

    // --- scene settings
    std::array<tv::Ref<tv::Text>, 8> cupPart1;  // first round: matches (0, 1), (2, 3), (4, 5), (6, 7)
    std::array<tv::Ref<tv::Text>, 4> cupPart2;  // slot k: winner of first-round match k
    std::array<tv::Ref<tv::Text>, 2> cupPart3;  // the final; slot k: winner of second-round match k
    std::vector<std::string> allRacerNames;     // seven or more opponents
    tv::Ref<tv::Text> winnerText, winnerRacerText, entryPriceText;
    tv::Ref<JoinRaceSystem> joinRaceSystem;
    tv::Ref<tv::Button> tournamentButton;    // its first child carries the label
    tv::Ref<tv::GameObject> JoinTournament;  // the entry zone
    tv::Ref<tv::GameObject> giveUpButton;    // offered while a tournament is under way

    std::array<std::string, 8> selectedRacerNames;

    // Draws `count` names of `names` at random, none twice, and moves the drawn names to the end
    // of the list in the order drawn; returns them. A short list gives fewer names.
    static std::vector<std::string> DrawNames(std::vector<std::string>& names, int count);
    // The fee and the final's prize; every tournament payment goes through these.
    static void PayEntryFee();
    static void PayFinalPrize();

    // The panel's main button: join, race the next round, or clear a decided bracket.
    void TournamentButton();
    // Gives the tournament up, as a lost race does.
    void TournamentLose();
    void GoNextPart() override;
    void LoseFunction() override;

    void OnEnable() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void Join();
    void SelectRacerNames();
    void ResetValues();
    // Starts a round's race through the race entry; false when no race could be built.
    bool StartRound(int laps, int road);
    // The first-round matches the player has no part in.
    void DecideOtherFirstRoundMatches();
    void ShowWinner(const std::string& name);
    void SetLabel(const std::string& label);
    void ShowControls();
};
