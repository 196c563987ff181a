#pragma once
// The tournament of a map with races: the entry zone "JoinTournament" beside the race entry and
// the panel "Tournament_Panel" with the eight-racer bracket, the fee label, the main button and
// the give-up button. Its rounds are raced through the map's race entry and race run.
#include "content/scenes/maps/MapWorld.h"

class JoinRaceSystem;
class RacingSystem;

namespace maps {

// Builds the tournament beside the race entry zone `raceZone`.
void BuildTournamentZone(const MapWorld& w, const GameObject& raceZone, JoinRaceSystem& entry,
                         RacingSystem& race);

}  // namespace maps
