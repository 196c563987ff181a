/*
 * Registers a small scene for trying the phone apps without the real phone shell.
 * BuildStandInPhone makes the hidden screens, lets BuildPhoneApps fill them and then adds a row of
 * buttons that open and close them. The scene around it supplies light, a main camera, a player
 * and a few coloured shapes for the phone's camera to see.
 */
#include "content/scenes/PhoneAppsSandbox.h"

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/PhoneApps.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/LanguageLabels.h"
#include "game/phone/PhoneCamera.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tv;
using namespace menu_widgets;

// The ground passes white because its colour is given to the mesh; the other shapes are coloured
// through the material.
GameObject* Shape(const char* name, std::shared_ptr<Mesh> mesh, Color c, const Vector3& at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>("Lit", c));
    return g;
}

void BuildWorld() {
    RenderSettings::Current().skyColor = {0.55f, 0.72f, 0.92f, 1};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({45, -35, 0});
    sun->AddComponent<Light>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 6, -14});
    cam->transform()->LookAt({0, 1, 4});
    cam->AddComponent<Camera>();
    cam->AddComponent<AudioListener>();
    Shape("Ground", MeshBuilders::Plane(80, 80, 8, {0.42f, 0.62f, 0.3f, 1}), Color::White(), Vec3::zero);
    // Each height is half the shape's size, so it rests on the ground: a 1.6 crate at 0.8, a ball
    // of radius 1 at 1, a 1.8 drum at 0.9.
    Shape("Crate", MeshBuilders::Box({1.6f, 1.6f, 1.6f}), {0.85f, 0.35f, 0.2f, 1}, {-2, 0.8f, 6});
    Shape("Ball", MeshBuilders::Sphere(1, 6, 10), {0.25f, 0.45f, 0.9f, 1}, {1.5f, 1, 8});
    Shape("Drum", MeshBuilders::Cylinder(0.7f, 1.8f, 12), {0.95f, 0.8f, 0.2f, 1}, {4, 0.9f, 5});
}

// The home row stands in for the phone's router: each app button shows its screens, and its
// close button hides them again.
void AddRouter(GameObject* phone, const std::vector<std::pair<std::string, std::vector<GameObject*>>>& apps) {
    GameObject* home = Widget("Menu", phone, kBottom, {0, -70}, {420, 60});
    float x = -165;
    // The listeners copy the screen list, because `apps` is a temporary of the caller and no
    // longer exists when a button is pressed.
    for (const auto& [app, screens] : apps) {
        // Buttons 100 wide in steps of 110: four apps land at -5, 105, 215 and 325.
        MakeButton(app, home, kLeft, {x + 210 - 50, 0}, {100, 52}, app, kButton, 16)
            .button->onClick.AddListener([screens](Button&) {
                for (GameObject* s : screens) s->SetActive(true);
            });
        x += 110;
        // Each app needs at least one screen. The first one carries the close button, so it should
        // be the one drawn on top.
        GameObject* top = screens.front();
        MakeButton("Close" + app, top, kTopLeft, {6, -6}, {44, 44}, "X", kButton, 20)
            .button->onClick.AddListener([screens](Button&) {
                for (GameObject* s : screens) s->SetActive(false);
            });
    }
}

void Build(Scene&) {
    BuildWorld();
    GameObject* player = GameObject::Create("Player");
    Shape("Body", MeshBuilders::Capsule(0.35f, 1.8f, 8, 3), {0.3f, 0.3f, 0.35f, 1}, {0, 0.9f, 0})
        ->transform()
        ->SetParent(player->transform());
    // The component is there because BuildStandInPhone has already run BuildPhoneApps. The player
    // must exist by now too.
    BuildStandInPhone()->GetComponent<PhoneCamera>()->player = player;
}

// Its initialiser makes the scene known by name at program start; Build runs when the scene is
// loaded.
const bool registered = [] {
    Engine::RegisterScene("PhoneAppsSandbox", Build);
    return true;
}();

}  // namespace

// Later siblings are drawn on top, so the order of creation matters: "PhotoCamera" comes before
// "Camera", and "SelectedPhoto" after "Galery".
GameObject* BuildStandInPhone() {
    GameObject* canvas = MakeCanvas();
    canvas->name = "PhoneCanvas";
    canvas->AddComponent<LanguageLabels>();
    GameObject* phone =
        Panel("Phone", canvas, kRight, {-40, 30}, {440, 600}, {0.05f, 0.05f, 0.06f, 1})->gameObject();
    auto screen = [phone](const char* name) {
        GameObject* g = Widget(name, phone, kTop, {0, -10}, {420, 580});
        // Every screen starts hidden, as the apps expect, until a home button shows it.
        g->SetActive(false);
        return g;
    };
    GameObject* photoCamera = screen("PhotoCamera");
    // 420 × 236 is nearly 16:9, so the live view of 640 × 360 is hardly stretched.
    photoCamera->GetComponent<RectTransform>()->sizeDelta = {420, 236};
    photoCamera->GetComponent<RectTransform>()->anchoredPosition = {0, -120};
    GameObject* cameraApp = screen("Camera");
    GameObject* galery = screen("Galery");
    GameObject* selected = screen("SelectedPhoto");
    GameObject* music = screen("Music");
    GameObject* internet = screen("Internet");
    // "Camera" gets no background, as it would cover the live view beneath it.
    for (GameObject* s : {galery, music, internet}) s->AddComponent<Image>()->color = {0.1f, 0.11f, 0.14f, 1};
    // Follows the field order of PhoneAppScreens, where the camera comes before photoCamera, the
    // reverse of the order they are created in.
    BuildPhoneApps(phone, {cameraApp->transform(), photoCamera->transform(), galery->transform(),
                           selected->transform(), music->transform(), internet->transform()});
    // Added after the apps' content, so the close buttons lie over it.
    AddRouter(phone, {{"Camera", {cameraApp, photoCamera}},
                      {"Galery", {galery}},
                      {"Music", {music}},
                      {"Internet", {internet}}});
    return phone;
}
