#pragma once
// What a dashboard reads from any vehicle controller (cars here, bikes in their package).
#include <string>

namespace tv {

class VehicleGauges {
public:
    virtual ~VehicleGauges() = default;
    virtual float GaugeSpeed() const = 0;       // km/h
    virtual std::string GaugeGear() const = 0;  // "R", "N" or the gear number
};

}  // namespace tv
