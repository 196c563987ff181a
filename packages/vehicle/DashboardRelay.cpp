/*
 * Feeds the speed and gear texts from the vehicle kind chosen last. SetVehicle stores the
 * controller and the kind, current() turns the kind back into a controller, and Update reads that
 * through VehicleGauges, showing 0 and "N" when there is none.
 */
#include "packages/vehicle/DashboardRelay.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "packages/vehicle/CarController.h"

#include <cmath>

namespace tv {

void DashboardRelay::SetVehicle(const std::string& kind, Component* controller) {
    if (kind == "Car") {
        carController = dynamic_cast<CarController*>(controller);
    } else if (kind == "Bike") {
        bikeController = controller;
    } else {
        Log::Warn("dashboard: \"{}\" is not a vehicle kind", kind);
        // Returns before currentVehicle is written, so the previous vehicle stays on display.
        return;
    }
    currentVehicle = kind;
}

const Component* DashboardRelay::current() const {
    if (currentVehicle == "Car") return carController.get();
    if (currentVehicle == "Bike") return bikeController.get();
    return nullptr;
}

float DashboardRelay::speed() const {
    // A null controller, or one without VehicleGauges, gives null here and a speed of 0.
    const auto* g = dynamic_cast<const VehicleGauges*>(current());
    return g ? g->GaugeSpeed() : 0.f;
}

void DashboardRelay::Update() {
    const auto* g = dynamic_cast<const VehicleGauges*>(current());
    if (Text* t = speedText.get())
        t->text = std::to_string(static_cast<int>(std::lround(g ? g->GaugeSpeed() : 0.f)));
    if (Text* t = gearText.get()) t->text = g ? g->GaugeGear() : "N";
}

void DashboardRelay::VisitFields(FieldVisitor& v) const {
    v.Field("currentVehicle", currentVehicle);
    v.Field("speed", speed());
}

}  // namespace tv
