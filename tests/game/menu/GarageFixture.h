/*
 * Builds the scene shared by the menu tests and hands the menu and the shop the references they
 * work with. The constructor loads the scene, creates the objects and wires them, but runs no
 * frame, so a derived fixture can add cars or settings before its first Frames call. Car adds
 * cars, WalkTo selects one through HumanController's static fields, and the remaining helpers
 * mostly read results back. Names and child order matter: the helpers expect the car as child 0 of
 * its cover and its mesh under "Body".
 */
#pragma once
// A small garage: the menu on "Canvas" with its texts and map buttons, the car shop, the lock
// markers, the notification line, the black screen and covered cars, on a fresh profile.
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/HumanController.h"
#include "game/menu/BlackScreen.h"
#include "game/menu/Menu.h"
#include "game/menu/TextNote.h"
#include "game/profile/BuyCar.h"
#include "game/profile/LockSystem.h"
#include "game/profile/Profile.h"

#include <memory>
#include <string>

namespace tv::test {

// Scenes the menu tells apart by name; their content comes from the fixture.
inline void RegisterEmptyScene(const std::string& name) {
    // Each Garage asks for the same names, so a scene that is already registered is left alone,
    // whatever its content.
    if (!Engine::IsSceneRegistered(name)) Engine::RegisterScene(name, [](Scene&) {});
}

class Garage : public GameTest {
protected:
    explicit Garage(const std::string& scene = "Garage") {
        for (const char* s : {"Garage", "Garage2", "Workshop", "Characters", "GarageMenu", "City",
                              "City_Night", "Forest", "SnowyMountains", "Desert2"})
            RegisterEmptyScene(s);
        // Loaded before anything is created, so that the objects below belong to this scene and do
        // not disappear with the previous one.
        app_->engine().LoadSceneNow(scene);

        auto* line = GameObject::Create("TextNote");
        line->AddComponent<Text>();
        line->AddComponent<TextNote>();

        black = GameObject::Create("BlackScreen");
        black->AddComponent<Image>();
        black->AddComponent<BlackScreen>();
        // Starts inactive because tests take an active black screen as the sign that a scene
        // change has begun.
        black->SetActive(false);

        locksObj = GameObject::Create("Locks");
        locks = locksObj->AddComponent<LockSystem>();

        canvas = GameObject::Create("Canvas");
        menu = canvas->AddComponent<Menu>();
        shop = canvas->AddComponent<BuyCar>();
        menu->blackScreen = black;
        menu->lockSystem = locks;
        shop->lockSystem = locks;
        // Menu and shop write to the same text objects, so an amount changed by either one can be
        // read under a single name.
        menu->moneyText = shop->moneyText = MakeText("MoneyText");
        menu->pMoneyText = shop->pMoneyText = MakeText("PMoneyText");
        shop->carValueText = MakeText("CarValueText");
        menu->starText = MakeText("StarText");
        menu->levelText = MakeText("LevelText");
        // Names count from 1 like the LevelReward_ profile keys, while the list counts from 0:
        // "Reward1" is entry 0 and "Reward8" entry 7.
        for (int i = 0; i < 8; ++i)
            menu->levelRewardTexts.push_back(MakeText("Reward" + std::to_string(i + 1)));
        // Each slot gets an object of its own, but all share the name "Widget", so tests must
        // reach them through the menu's fields and not by name.
        for (auto* slot :
             {&menu->titlePanel, &menu->onFootControls, &menu->joystick, &menu->jump, &menu->phone,
              &menu->creditsPanel, &menu->scenesPanel, &menu->lookCarButton, &menu->closeCarButton,
              &menu->paintButton, &menu->selectCarButton, &menu->buyCarButton, &menu->carValueObj})
            *slot = GameObject::Create("Widget", canvas->transform());
        shop->moneyImage = GameObject::Create("MoneyImage", canvas->transform());
        shop->pMoneyImage = GameObject::Create("PMoneyImage", canvas->transform());
        // This field is static, so each new fixture replaces the walker left by the one before.
        menu->Player_Obj = GameObject::Create("GarageHuman");

        maps = GameObject::Create("MapsPanel", canvas->transform());
        // The order sets the order of menu->mapStarTexts, because MapButton appends one text per
        // call. The menu and the panel must exist by now.
        for (const char* m : {"City", "Forest", "SnowyMountains", "Desert2"}) MapButton(m);
        menu->snowyMountainsButton = maps->transform()->Find("SnowyMountains")->gameObject();
        menu->desert2Button = maps->transform()->Find("Desert2")->gameObject();
    }

    // A car under its cover (covered: renderer and trigger on, car hidden) and its lock marker.
    GameObject* Car(const std::string& carName) {
        // For "Camaro_withDoor" this makes "CamaroCloth" holding "Camaro_withDoor", which holds
        // "Body", and a separate "CamaroLock" under the locks object. The cover is returned, since
        // that is what the walker meets and what the other helpers take.
        auto* cloth = GameObject::Create(CarNameBase(carName) + "Cloth");
        cloth->tag = "CarCloth";
        cloth->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
        cloth->AddComponent<BoxCollider>()->SetTrigger(true);
        auto* car = GameObject::Create(carName, cloth->transform());
        auto* body = GameObject::Create("Body", car->transform());
        // A material for each body keeps a texture given to one car from showing on another.
        body->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
        car->SetActive(false);
        auto* lock = GameObject::Create(CarNameBase(carName) + "Lock", locksObj->transform());
        lock->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
        return cloth;
    }
    static std::string CarNameBase(const std::string& carName) {
        // Nine is the length of "_withDoor": "Camaro_withDoor" has 15 characters, and the first 6
        // are "Camaro". The ending is not checked, so callers must supply it.
        return carName.substr(0, carName.size() - 9);
    }

    // The garage walker standing at a car's cover.
    static void WalkTo(GameObject* cloth) {
        // Nothing moves. The static fields are filled as if the walker had arrived, and they keep
        // these values until the next call. The body is reached through the transforms because the
        // car may still be inactive.
        HumanController::LookingCloth = cloth;
        auto* body = cloth->transform()->GetChild(0)->Find("Body")->gameObject();
        HumanController::carBody_Obj = body;
        HumanController::bodyMaterial = body->GetComponent<Renderer>()->material();
    }
    static Material* BodyMaterial(GameObject* cloth) {
        return cloth->transform()
            ->GetChild(0)
            ->Find("Body")
            ->gameObject()
            ->GetComponent<Renderer>()
            ->material();
    }
    static bool Covered(GameObject* cloth) {
        // True only if all three signs agree, so a car that is half uncovered counts as not
        // covered.
        return cloth->GetComponent<Renderer>()->enabled() && cloth->GetComponent<Collider>()->enabled() &&
               !cloth->transform()->GetChild(0)->gameObject()->activeSelf();
    }

    Button& MapButtonOf(const std::string& map) {
        return *maps->transform()->Find(map)->gameObject()->GetComponent<Button>();
    }
    Text* StarTextOf(const std::string& map) {
        return maps->transform()->Find(map + "/Frame/StarCount")->gameObject()->GetComponent<Text>();
    }
    static std::string Shown(const char* name) {
        // The object must exist and carry a Text, as neither lookup is checked.
        return GameObject::FindAny(name)->GetComponent<Text>()->text;
    }

    GameObject* canvas = nullptr;
    GameObject* black = nullptr;
    GameObject* locksObj = nullptr;
    GameObject* maps = nullptr;
    Menu* menu = nullptr;
    BuyCar* shop = nullptr;
    LockSystem* locks = nullptr;

private:
    Text* MakeText(const std::string& name) {
        return GameObject::Create(name, canvas->transform())->AddComponent<Text>();
    }
    void MapButton(const std::string& map) {
        auto* button = GameObject::Create(map, maps->transform());
        button->AddComponent<Button>();
        auto* frame = GameObject::Create("Frame", button->transform());
        // The text sits at "<map>/Frame/StarCount", the path that StarTextOf follows.
        menu->mapStarTexts.push_back(
            GameObject::Create("StarCount", frame->transform())->AddComponent<Text>());
        // Only the two premium maps get padlocks. They hang directly under the button, next to
        // "Frame", so they can be removed without touching the star count.
        if (map == "SnowyMountains" || map == "Desert2") {
            GameObject::Create("LockIcon", button->transform());
            GameObject::Create("LockShadow", button->transform());
        }
    }
};

}  // namespace tv::test
