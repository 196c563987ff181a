#pragma once
// The sounds every drivable vehicle carries, shared by the cars and the motorbikes: its engine on
// the child "EngineSound" and its tyres, ground, wind and landings on the child "SkidSound".
namespace tv {
class GameObject;
class EngineSound;
}  // namespace tv

namespace tv::cars {

EngineSound& AddVehicleSounds(GameObject& root, int cylinders);

}  // namespace tv::cars
