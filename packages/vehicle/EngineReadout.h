#pragma once
// What an engine's sound reads from any vehicle controller (cars here, bikes in their package).

namespace tv {

struct EngineReading {
    float rpm = 0, idleRPM = 900, maxRPM = 7000;
    float load = 0;         // 0..1, how hard the engine is asked to pull
    bool shifting = false;  // a gear is changing: no drive for a moment
    bool running = false;   // someone drives the vehicle
};

class EngineReadout {
public:
    virtual ~EngineReadout() = default;
    virtual EngineReading ReadEngine() const = 0;
};

}  // namespace tv
