#pragma once
// Tells the driving screen which vehicle is driven, "Car" or "Bike", and its controller, and
// shows its speed (km/h) and gear on the dashboard texts when they are set.
#include "engine/core/Component.h"

#include <string>

namespace tv {

class CarController;
class Text;

class DashboardRelay : public Component {
public:
    std::string currentVehicle;  // "Car", "Bike", or empty before the first vehicle
    Ref<CarController> carController;
    Ref<Component> bikeController;
    Ref<Text> speedText;
    Ref<Text> gearText;

    // `controller` is the car's CarController for "Car" and the bike's controller for "Bike".
    void SetVehicle(const std::string& kind, Component* controller);
    // The driven vehicle's speed in km/h (0 without one).
    float speed() const;

    void Update() override;
    void VisitFields(FieldVisitor& v) const override;

private:
    const Component* current() const;
};

}  // namespace tv
