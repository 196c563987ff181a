/*
 * Runs the knock-out bracket as a state machine on partCounter: 0 before joining, 1 to 3 for the
 * round to be raced, 4 once decided. The button joins or launches the current round's race;
 * GoNextPart records a win and LoseFunction a defeat. The two treat the counter differently:
 * GoNextPart raises it itself, LoseFunction expects it raised already. Racer names live in the
 * slot labels and wins in the colour of the plates' shadows, so those widgets are the bracket's
 * working state, not just its display.
 */
#include "game/challenges/TournamentSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/challenges/JoinRaceSystem.h"
#include "game/challenges/RacingSystem.h"
#include "game/menu/LanguageLabels.h"
#include "game/menu/TextNote.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <set>

namespace {

std::string TextOf(const tv::Ref<tv::Text>& t) {
    const tv::Text* text = t.get();
    return text ? text->text : std::string();
}

void Say(const tv::Ref<tv::Text>& t, const std::string& s) {
    if (tv::Text* text = t.get()) text->text = s;
}

void SetShown(const tv::Ref<tv::Text>& t, bool shown) {
    if (tv::Text* text = t.get()) text->gameObject()->SetActive(shown);
}

// A slot is marked by the shadow of the plate it sits on.
tv::Shadow* MarkOf(const tv::Ref<tv::Text>& slot) {
    tv::Text* text = slot.get();
    tv::Transform* plate = text ? text->transform()->parent() : nullptr;
    return plate ? plate->gameObject()->GetComponent<tv::Shadow>() : nullptr;
}

void Mark(const tv::Ref<tv::Text>& slot, const tv::Color& color) {
    if (tv::Shadow* shadow = MarkOf(slot)) shadow->effectColor = color;
}

// The exact colour is the only record of a win, so repainting a plate's shadow changes the result
// reported here; a slot without a plate or shadow counts as not won.
bool Won(const tv::Ref<tv::Text>& slot) {
    const tv::Shadow* shadow = MarkOf(slot);
    return shadow && shadow->effectColor == TournamentSystem::kWonColor;
}

template <size_t N>
void VisitWins(tv::FieldVisitor& v, const char* round, const std::array<tv::Ref<tv::Text>, N>& slots) {
    for (size_t i = 0; i < N; ++i) v.Field(round + std::to_string(i) + "Won", Won(slots[i]));
}

// The winner of a match moves on: its name goes to the next round's slot and its slot turns green.
template <size_t N>
void Advance(const std::array<tv::Ref<tv::Text>, N>& round, int slot, const tv::Ref<tv::Text>& next) {
    const tv::Ref<tv::Text>& winner = round[static_cast<size_t>(slot)];
    Say(next, TextOf(winner));
    Mark(winner, TournamentSystem::kWonColor);
}

// One of the two slots of the match that starts at `first`, by a coin flip.
int Flip(int first) { return first + tv::Random::Range(0, 2); }

}  // namespace

// A drawn name leaves the list until the loop ends, which prevents repeats as long as the list
// itself has no duplicates. With A, B, C and picks at 2 then 0, C and A are drawn and the list
// becomes B, C, A.
std::vector<std::string> TournamentSystem::DrawNames(std::vector<std::string>& names, int count) {
    std::vector<std::string> drawn;
    for (int i = 0; i < count && !names.empty(); ++i) {
        const auto at = names.begin() + tv::Random::Range(0, static_cast<int>(names.size()));
        drawn.push_back(std::move(*at));
        names.erase(at);
    }
    names.insert(names.end(), drawn.begin(), drawn.end());
    return drawn;
}

void TournamentSystem::PayEntryFee() { Profile::AddInt(ProfileKeys::Money, -kEntryFee); }

void TournamentSystem::PayFinalPrize() { Profile::AddInt(ProfileKeys::Money, kFinalPrize); }

// A race starts with this panel switched off and partCounter can move meanwhile, so the give-up
// button is brought up to date when the panel comes back.
void TournamentSystem::OnEnable() { ShowControls(); }

void TournamentSystem::TournamentButton() {
    switch (partCounter) {
        case 0:
            GoNextPart();
            break;
        case 1:
            StartRound(1, 1);
            break;
        case 2:
            StartRound(2, 2);
            break;
        case 3:
            // The label changes as soon as the final starts, because the winning branch of
            // GoNextPart sets none; if no race starts, the button keeps its label and can be
            // pressed again.
            if (StartRound(2, 3)) SetLabel("CLEAR");
            break;
        case 4:
            ResetValues();
            SetLabel("CREATE");
            break;
        default:
            break;
    }
    ShowControls();
}

void TournamentSystem::TournamentLose() {
    // Only a tournament under way can be given up; before joining there is no bracket to decide.
    if (partCounter < 1) return;
    // The counter is raised before each call because LoseFunction decides the round just left.
    // Giving up at 2 runs cases 3 and 4, filling the final and naming a winner, and ends at 4,
    // where the button clears the bracket.
    while (partCounter <= kLastRound) {
        ++partCounter;
        LoseFunction();
    }
    ShowControls();
}

void TournamentSystem::GoNextPart() {
    // step keeps the round just finished while partCounter already points at the next; Join sets
    // it back to 0 if the fee can't be paid.
    const int step = partCounter++;
    switch (step) {
        case 0:
            Join();
            break;
        case 1:
            Advance(cupPart1, 0, cupPart2[0]);
            DecideOtherFirstRoundMatches();
            break;
        case 2:
            Advance(cupPart2, 0, cupPart3[0]);
            Advance(cupPart2, Flip(2), cupPart3[1]);
            break;
        case 3:
            Mark(cupPart3[0], kWonColor);
            ShowWinner(LanguageLabels::Say("YOU"));
            PayFinalPrize();
            TextNote::TextNotification("Congratulations! You won Tournament!", 3);
            break;
        default:
            break;
    }
}

void TournamentSystem::LoseFunction() {
    switch (partCounter) {
        case 2:
            Advance(cupPart1, 1, cupPart2[0]);
            DecideOtherFirstRoundMatches();
            break;
        case 3:
            // If the player got this far, the opponent in slot 1 goes through; if the player fell
            // in the first round, slot 0 holds another racer and the match is an ordinary coin
            // flip.
            Advance(cupPart2, TextOf(cupPart2[0]) == kPlayerName ? 1 : Flip(0), cupPart3[0]);
            Advance(cupPart2, Flip(2), cupPart3[1]);
            break;
        case 4: {
            const tv::Ref<tv::Text>& winner = cupPart3[TextOf(cupPart3[0]) == kPlayerName ? 1 : Flip(0)];
            Mark(winner, kWonColor);
            ShowWinner(TextOf(winner));
            SetLabel("CLEAR");
            break;
        }
        default:
            break;
    }
}

void TournamentSystem::Join() {
    if (Profile::GetInt(ProfileKeys::Money) < kEntryFee) {
        TextNote::TextNotification("Money is not enough.", 1);
        partCounter = 0;
        return;
    }
    PayEntryFee();
    SetShown(entryPriceText, false);
    SetLabel("RACE!");
    SelectRacerNames();
}

void TournamentSystem::SelectRacerNames() {
    selectedRacerNames[0] = kPlayerName;
    Say(cupPart1[0], kPlayerName);
    const std::vector<std::string> drawn =
        DrawNames(allRacerNames, static_cast<int>(selectedRacerNames.size()) - 1);
    // Eight slots need seven drawn names; a shorter draw is logged and the bracket goes on with
    // its last slots not written.
    if (drawn.size() + 1 < selectedRacerNames.size())
        tv::Log::Error("The tournament has {} opponent names; a bracket needs {}", drawn.size(),
                       selectedRacerNames.size() - 1);
    for (size_t i = 0; i < drawn.size(); ++i) {
        selectedRacerNames[i + 1] = drawn[i];
        Say(cupPart1[i + 1], drawn[i]);
    }
}

void TournamentSystem::DecideOtherFirstRoundMatches() {
    // Starts at 1 since match 0 is the player's. Match k owns slots 2k and 2k + 1: match 3 picks
    // slot 6 or 7 and fills cupPart2[3].
    for (int match = 1; match < static_cast<int>(cupPart2.size()); ++match)
        Advance(cupPart1, Flip(2 * match), cupPart2[static_cast<size_t>(match)]);
}

void TournamentSystem::ResetValues() {
    const auto clear = [](const auto& slots) {
        for (const tv::Ref<tv::Text>& slot : slots) {
            Say(slot, "");
            // Needed as well as the blank name, since Won reads the colour.
            Mark(slot, kResetColor);
        }
    };
    clear(cupPart1);
    clear(cupPart2);
    clear(cupPart3);
    selectedRacerNames.fill("");
    partCounter = 0;
    SetShown(winnerText, false);
    SetShown(winnerRacerText, false);
    SetShown(entryPriceText, true);
}

bool TournamentSystem::StartRound(int laps, int road) {
    JoinRaceSystem* entry = joinRaceSystem.get();
    RacingSystem* race = entry ? entry->racingSystem.get() : nullptr;
    if (!race) return false;
    entry->lapCount = laps;
    entry->roadCount = road;
    // The fee pays for the whole tournament: its races charge nothing more.
    entry->entryPrice = 0;
    entry->StartRace();
    // isStartRace tells whether a race was really built. Until it is set nothing is switched off,
    // so a failed start leaves the panel open and the round unchanged.
    if (!race->isStartRace) return false;
    // RoadDetector reads this flag to expect one computer car instead of two.
    RacingSystem::isInTournament = true;
    if (tv::GameObject* zone = JoinTournament.get()) zone->SetActive(false);
    gameObject()->SetActive(false);
    return true;
}

void TournamentSystem::ShowWinner(const std::string& name) {
    SetShown(winnerText, true);
    SetShown(winnerRacerText, true);
    Say(winnerRacerText, name);
}

void TournamentSystem::SetLabel(const std::string& label) {
    tv::Button* button = tournamentButton.get();
    if (!button || button->transform()->childCount() == 0) return;
    if (auto* text = button->transform()->GetChild(0)->gameObject()->GetComponent<tv::Text>())
        text->text = LanguageLabels::Say(label);
}

void TournamentSystem::ShowControls() {
    if (tv::GameObject* giveUp = giveUpButton.get())
        giveUp->SetActive(partCounter >= 1 && partCounter <= kLastRound);
}

void TournamentSystem::VisitFields(tv::FieldVisitor& v) const {
    v.Field("partCounter", partCounter);
    for (size_t i = 0; i < selectedRacerNames.size(); ++i)
        v.Field("selectedRacerNames" + std::to_string(i), selectedRacerNames[i]);
    v.Field("allRacerNames", static_cast<int>(allRacerNames.size()));
    // How many different opponents the bracket holds (seven once drawn).
    std::set<std::string> opponents(selectedRacerNames.begin() + 1, selectedRacerNames.end());
    // Blank slots would otherwise count as one more opponent.
    opponents.erase("");
    opponents.erase(kPlayerName);
    v.Field("distinctOpponents", static_cast<int>(opponents.size()));
    // Whether a slot's racer won its match ("CupPart2_0Won").
    VisitWins(v, "CupPart1_", cupPart1);
    VisitWins(v, "CupPart2_", cupPart2);
    VisitWins(v, "CupPart3_", cupPart3);
}
