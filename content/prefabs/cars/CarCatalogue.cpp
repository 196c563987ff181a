/*
 * Holds the table of cars and hands it out. The rows give names, classes, sizes and tuning as
 * plain numbers, and the paint is filled in afterwards from the body colours, looked up by the
 * car's name. The finished table is built once, on the first request, and then shared. A search by
 * name runs over that same table, so a car found by name and one taken from the list are the same
 * object.
 */
#include "content/prefabs/cars/CarCatalogue.h"

#include "game/paint/BodyColors.h"

#include <algorithm>

namespace tv::cars {

namespace {

// The values are positional, so a number added or moved in one row shifts the meaning of those
// after it. Cowl, roof and deck are fractions of the length counted back from the nose, and must
// rise in that order. For the first row the nose is at 2.58 / 2 + 0.87 = 2.16, which puts the cowl
// at 2.16 - 0.30 * 4.26 = 0.88 m ahead of the middle. A negative hood bulge dips the bonnet.
std::vector<CarSpec> Rows() {
    using enum CarClass;
    using enum Drive;
    // clang-format off
    return {
        //                                           length width wheelbase front-overhang clearance nose hood-bulge belt roof tail
        //                                           cowl roof-front roof-rear deck tumblehome wheel-radius door-length extras
        //                                           mass engine-torque top-speed grip steer drive
        {"Scirocco_withDoor", Hatch,
         {4.26f, 1.81f, 2.58f, 0.87f, 0.14f, 0.68f, 0.00f, 0.95f, 1.40f, 0.96f,
          0.30f, 0.44f, 0.78f, 0.93f, 0.12f, 0.33f, 1.20f, kNoExtras},
         {1300, 280, 230, 1.00f, 35, Front}},
        {"M3-E46_withDoor", Coupe,
         {4.49f, 1.78f, 2.73f, 0.80f, 0.13f, 0.70f, 0.02f, 0.93f, 1.37f, 0.95f,
          0.33f, 0.46f, 0.66f, 0.80f, 0.13f, 0.33f, 1.15f, kNoExtras},
         {1570, 365, 250, 1.05f, 34, Rear}},
        {"Skyline_withDoor", Coupe,
         {4.60f, 1.79f, 2.67f, 0.85f, 0.13f, 0.68f, 0.00f, 0.92f, 1.36f, 0.96f,
          0.32f, 0.45f, 0.67f, 0.82f, 0.13f, 0.34f, 1.20f, kSpoiler},
         {1560, 392, 260, 1.10f, 34, All}},
        {"Passat_withDoor", Saloon,
         {4.77f, 1.83f, 2.79f, 0.93f, 0.15f, 0.74f, 0.01f, 1.00f, 1.47f, 1.00f,
          0.30f, 0.42f, 0.70f, 0.82f, 0.12f, 0.33f, 1.05f, kNoExtras},
         {1500, 280, 220, 0.95f, 35, Front}},
        {"Camaro_withDoor", Muscle,
         {4.78f, 1.90f, 2.81f, 0.95f, 0.14f, 0.76f, 0.05f, 1.00f, 1.35f, 1.00f,
          0.38f, 0.50f, 0.68f, 0.80f, 0.15f, 0.36f, 1.25f, kHoodScoop},
         {1700, 617, 250, 0.95f, 33, Rear}},
        {"Aventador_withDoor", Supercar,
         {4.78f, 2.03f, 2.70f, 1.05f, 0.11f, 0.50f, -0.03f, 0.80f, 1.17f, 0.84f,
          0.27f, 0.42f, 0.57f, 0.80f, 0.22f, 0.35f, 1.10f, kSideIntakes},
         {1575, 690, 350, 1.30f, 30, All}},
        {"Mustang-GT_withDoor", Muscle,
         {4.79f, 1.92f, 2.72f, 0.88f, 0.14f, 0.78f, 0.06f, 0.98f, 1.38f, 0.98f,
          0.38f, 0.50f, 0.62f, 0.86f, 0.15f, 0.36f, 1.25f, kNoExtras},
         {1750, 530, 250, 0.90f, 33, Rear}},
        {"i8_withDoor", Coupe,
         {4.69f, 1.94f, 2.80f, 0.90f, 0.12f, 0.62f, -0.02f, 0.85f, 1.29f, 0.92f,
          0.30f, 0.45f, 0.62f, 0.85f, 0.20f, 0.35f, 1.20f, kNoExtras},
         {1540, 570, 250, 1.15f, 32, All}},
        {"Veyron_withDoor", Hypercar,
         {4.46f, 1.99f, 2.71f, 0.95f, 0.10f, 0.66f, 0.04f, 0.84f, 1.20f, 0.92f,
          0.33f, 0.46f, 0.58f, 0.70f, 0.25f, 0.36f, 1.15f, kSideIntakes},
         {1890, 1250, 407, 1.35f, 30, All}},
        {"Chiron_withDoor", Hypercar,
         {4.54f, 2.04f, 2.71f, 1.00f, 0.10f, 0.64f, 0.03f, 0.84f, 1.21f, 0.95f,
          0.32f, 0.45f, 0.60f, 0.74f, 0.24f, 0.36f, 1.15f, kSpoiler | kSideIntakes},
         {1995, 1600, 420, 1.40f, 30, All}},
        {"Land-Cruiser-200_withDoor", Suv,
         {4.95f, 1.97f, 2.85f, 0.95f, 0.25f, 1.12f, 0.02f, 1.32f, 1.91f, 1.30f,
          0.30f, 0.40f, 0.95f, 0.97f, 0.08f, 0.40f, 1.10f, kRoofRails},
         {2600, 615, 200, 0.85f, 38, All}},
        {"S600_withDoor", Saloon,
         {5.23f, 1.90f, 3.16f, 0.98f, 0.14f, 0.76f, 0.02f, 1.02f, 1.49f, 1.02f,
          0.32f, 0.44f, 0.70f, 0.82f, 0.12f, 0.35f, 1.15f, kNoExtras},
         {2150, 830, 250, 1.00f, 35, Rear}},
        {"GranTurismo_withDoor", Coupe,
         {4.88f, 1.92f, 2.94f, 0.90f, 0.12f, 0.68f, 0.03f, 0.93f, 1.35f, 0.95f,
          0.36f, 0.49f, 0.70f, 0.84f, 0.16f, 0.35f, 1.30f, kNoExtras},
         {1880, 520, 290, 1.05f, 34, Rear}},
        {"Sahin_withDoor", Saloon,
         {4.24f, 1.65f, 2.49f, 0.80f, 0.16f, 0.78f, 0.00f, 0.95f, 1.40f, 0.93f,
          0.30f, 0.38f, 0.66f, 0.76f, 0.08f, 0.30f, 1.00f, kNoExtras},
         {1000, 110, 155, 0.80f, 38, Rear}},
        {"Megane-RS_withDoor", Hatch,
         {4.36f, 1.87f, 2.67f, 0.92f, 0.13f, 0.66f, 0.02f, 0.96f, 1.43f, 0.98f,
          0.28f, 0.42f, 0.80f, 0.93f, 0.13f, 0.34f, 1.15f, kNoExtras},
         {1400, 400, 250, 1.10f, 35, Front}},
    };
    // clang-format on
}

}  // namespace

// The reference stays good until the program ends, and callers rely on that: a CarLayout keeps a
// pointer to the shape inside its spec rather than a copy.
const std::vector<CarSpec>& PlayerCars() {
    // The colour its plain body texture is made in, so the car looks the same once it has one.
    static const std::vector<CarSpec> cars = [] {
        std::vector<CarSpec> rows = Rows();
        // The name is the key here as well, so renaming a row without its body colour drops the
        // car to a default-built Color32.
        for (CarSpec& car : rows) car.paint = BodyColors::Default(car.name).value_or(Color32{});
        return rows;
    }();
    return cars;
}

// Matches the full name exactly, case and "_withDoor" included. The pointer leads into the shared
// table, so the caller must not delete it and has to test it for null.
const CarSpec* FindCar(std::string_view name) {
    const auto& cars = PlayerCars();
    auto it = std::find_if(cars.begin(), cars.end(), [&](const CarSpec& c) { return c.name == name; });
    return it == cars.end() ? nullptr : &*it;
}

}  // namespace tv::cars
