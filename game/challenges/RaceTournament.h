#pragma once
// What the race run asks of a tournament whose race it is running: step on after a won race,
// decide a lost round, and the round counter those steps move.
class RaceTournament {
public:
    virtual ~RaceTournament() = default;
    virtual void GoNextPart() = 0;
    virtual void LoseFunction() = 0;
    virtual int& partCounter() = 0;
};
