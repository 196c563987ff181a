// Which cars light up: in the night mode every car, computer cars too; in another dark map only
// the player's car; by day none. A car with its headlights on has its two spot lights and its
// tail lights glowing.
#include "content/prefabs/cars/CarCatalogue.h"
#include "content/prefabs/cars/CarPrefabs.h"
#include "content/prefabs/cars/Headlights.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/ModeManager.h"
#include "tests/game/GameTest.h"

namespace tv::test {
namespace {

class Headlights : public GameTest {};

TEST_F(Headlights, ComeOnByTheModeTheDarkAndTheCar) {
    struct Case {
        const char* mode;
        float sun;  // the sun's intensity, 0 for none
        bool playerOn, racerOn;
    };
    const Case cases[] = {{"Normal", 1.05f, false, false}, {"Normal", 0.35f, true, false},
                          {"Normal", 0, true, false},      {"Night", 0.35f, true, true},
                          {"Surf", 0.35f, true, false},    {"Night", 1.05f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " sun " + std::to_string(c.sun));
        ModeManager::usingMode = c.mode;
        GameObject* sun = nullptr;
        if (c.sun > 0) {
            sun = GameObject::Create("Sun");
            sun->AddComponent<Light>()->intensity = c.sun;
        }
        GameObject* player = Instantiate(cars::CarPrefab(cars::PlayerCars()[0]), Vec3::zero, kIdentity);
        GameObject* racer = Instantiate(cars::RacerPrefabs()[0], {10, 0, 0}, kIdentity);
        Frames(1);
        for (auto [car, on] : {std::pair{player, c.playerOn}, std::pair{racer, c.racerOn}}) {
            EXPECT_EQ(car->GetComponent<cars::Headlights>()->on(), on) << car->name;
            EXPECT_EQ(FindDeepChild(car->transform(), "HeadlightLeft") != nullptr, on) << car->name;
            const auto* tail =
                FindDeepChild(car->transform(), "Taillights")->gameObject()->GetComponent<MeshRenderer>();
            EXPECT_EQ(tail->materials[0]->shader, on ? "Emissive" : "Lit") << car->name;
            Destroy(car);
        }
        if (sun) Destroy(sun);
        Frames(1);
    }
}

}  // namespace
}  // namespace tv::test
