#pragma once
// What the race run asks of a tournament whose race it is running: step on after a won race,
// decide a lost round, and the round counter those steps move (0 no tournament, 1 to 3 the next
// round to race, 4 decided).
class RaceTournament {
public:
    virtual ~RaceTournament() = default;
    virtual void GoNextPart() = 0;
    virtual void LoseFunction() = 0;
    int partCounter = 0;
};
