// The car view of the garage menu: uncovering the looked-at car, its buttons, its body texture,
// and the painting screen opened from it.
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/ReklamSikligiAyarlama.h"
#include "game/character/HumanController.h"
#include "game/menu/Menu.h"
#include "game/paint/BodyColors.h"
#include "game/paint/BodyTextureFile.h"
#include "game/paint/PaintCar.h"
#include "game/profile/LockSystem.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>
#include <cmath>

namespace {

void SetActive(const tv::Ref<tv::GameObject>& g, bool active) {
    if (g) g->SetActive(active);
}

// The car is taken to be the first child of its cover, so another object placed before it would be
// treated as the car. Null when there is no cover or nothing under it.
tv::GameObject* CarUnder(tv::GameObject* cloth) {
    return cloth && cloth->transform()->childCount() > 0 ? cloth->transform()->GetChild(0)->gameObject()
                                                         : nullptr;
}

// A cover is drawn when its renderer is on.
bool IsDrawn(tv::GameObject* cloth) {
    // A cover without a renderer counts as not drawn. The cover itself must not be null.
    const tv::Renderer* r = cloth->GetComponent<tv::Renderer>();
    return r && r->enabled();
}

// Covered: the cover's renderer and collider on and the car under it hidden; uncovered the
// other way round.
void SetCovered(tv::GameObject* cloth, bool covered) {
    // Only the components are switched, not the cover object: the car is its child and would be
    // hidden along with it.
    if (auto* r = cloth->GetComponent<tv::Renderer>()) r->SetEnabled(covered);
    if (auto* c = cloth->GetComponent<tv::Collider>()) c->SetEnabled(covered);
    if (tv::GameObject* car = CarUnder(cloth)) car->SetActive(!covered);
}

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 and so 128. Values outside 0
// to 1 are clamped first, so 1.2 gives 255 and does not wrap.
unsigned char Byte(float channel) {
    return static_cast<unsigned char>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

}  // namespace

void Menu::LookCar() {
    tv::GameObject* cloth = HumanController::LookingCloth->get();
    if (!cloth) {
        tv::Log::Warn("Look pressed with no car cover in reach");
        return;
    }
    // The car entered last stands uncovered while the player walks about, so it is covered for the
    // time another car is looked at. This has to come before the looked-at cover is opened: when
    // both are the same car, it is covered here and uncovered again just below. In the other order
    // the player would look at a covered car.
    if (tv::GameObject* last = HumanController::lastEnterCarCloth_Obj->get(); last && !IsDrawn(last)) {
        SetCovered(last, true);
        SetActive(HumanController::lastEnterCarLock_Obj, true);
    }
    SetCovered(cloth, false);
    tv::GameObject* car = CarUnder(cloth);
    if (lockSystem && car) lockSystem->PassiveActiveLockObj(car->name, false);
    Active_LookingCarButtons(true);
    GetBodyTexture();
    if (paintCar) paintCar->ChangeCamera(false, car);
}

// Undoes LookCar in the same order. The looked-at car is covered first and the last entered one
// uncovered after it, so when they are the same car it ends up uncovered, as it was before the
// look.
void Menu::CloseCar() {
    tv::GameObject* cloth = HumanController::LookingCloth->get();
    if (!cloth) return;
    SetCovered(cloth, true);
    tv::GameObject* car = CarUnder(cloth);
    if (lockSystem && car) lockSystem->PassiveActiveLockObj(car->name, true);
    if (tv::GameObject* last = HumanController::lastEnterCarCloth_Obj->get(); last && IsDrawn(last)) {
        SetCovered(last, false);
        SetActive(HumanController::lastEnterCarLock_Obj, false);
    }
    Active_LookingCarButtons(false);
    if (paintCar) paintCar->ChangeCamera(true, car);
}

// Switches between walking and looking at a car: the character and its controls are shown exactly
// when the car view's buttons are not.
void Menu::Active_LookingCarButtons(bool isOpen) {
    SetActive(joystick, !isOpen);
    SetActive(jump, !isOpen);
    SetActive(phone, !isOpen);
    SetActive(lookCarButton, !isOpen);
    SetActive(paintButton, isOpen);
    SetActive(closeCarButton, isOpen);
    SetActive(Player_Obj.get(), !isOpen);
    if (!isOpen) {
        // Which of these was visible depended on who owns the car, so closing hides them all
        // without asking again.
        SetActive(selectCarButton, false);
        SetActive(buyCarButton, false);
        SetActive(carValueObj, false);
        SetActive(scenesPanel, false);
        return;
    }
    ShowCarChoice();
}

void Menu::ShowCarChoice() {
    const tv::GameObject* car = CarUnder(HumanController::LookingCloth->get());
    // A car's name is also its ownership flag in the profile. With no car under the cover the
    // result is false, and the buy button and price are shown.
    const bool owned = car && Profile::GetBool(car->name);
    SetActive(selectCarButton, owned);
    SetActive(buyCarButton, !owned);
    SetActive(carValueObj, !owned);
}

// The buy button runs this after the purchase, so ownership is read afresh and a bought car now
// shows the select button in place of the price.
void Menu::BuyCar_activeButtons() { Active_LookingCarButtons(true); }

void Menu::ShowCarViewWidgets(bool shown) {
    for (const tv::Ref<tv::Text>& balance : {moneyText, pMoneyText, levelText})
        if (tv::Text* t = balance.get(); t && t->transform()->parent())
            t->transform()->parent()->gameObject()->SetActive(shown);
    SetActive(paintButton, shown);
    SetActive(closeCarButton, shown);
    if (shown) {
        // The choice is worked out again from the profile, since simply showing every widget would
        // put the select and buy buttons up together.
        ShowCarChoice();
        return;
    }
    SetActive(selectCarButton, false);
    SetActive(buyCarButton, false);
    SetActive(carValueObj, false);
}

void Menu::Paint() {
    // Cleared before the fee is decided, so an opening that costs nothing cannot be paid back by
    // PaintBack.
    isPaintFeeCharged = false;
    if (ReklamSikligiAyarlama::VideoOnOff) {
        // Without the gold the gold control shows its own hint, and the screen stays closed.
        if (!paintCar || !paintCar->PMoneyControl("Azalt")) return;
        isPaintFeeCharged = true;
    }
    SetActive(phone, false);
    SetActive(onFootControls, false);
    SetActive(Player_Obj.get(), false);
    SetActive(scenesPanel, false);
    ShowCarViewWidgets(false);
    SetActive(paintScreen, true);
    if (paintCar)
        paintCar->EnterPaintingCar(HumanController::bodyMaterial->get(), HumanController::carBody_Obj->get());
}

// The name of the pressed button decides the outcome: "BackMenu" leaves without counting and
// returns a charged fee, while any other button counts one painted car for the quest and keeps the
// fee.
void Menu::PaintBack(tv::Button& button) {
    {
        Profile::Transaction tx;
        if (button.gameObject()->name != "BackMenu")
            Profile::AddInt(ProfileKeys::QuestPaintCount, 1);
        else if (isPaintFeeCharged)
            Profile::AddInt(ProfileKeys::PMoney, PaintCar::kPaintFee);
    }
    // Cleared once settled, so a second press of "BackMenu" does not return the fee again.
    isPaintFeeCharged = false;
    // Read after the transaction, so a returned fee is already in the number shown.
    ShowBalances();
    if (paintCar) paintCar->CarPaintTextDuzeltme();
    SetActive(phone, true);
    SetActive(onFootControls, true);
    SetActive(Player_Obj.get(), true);
    SetActive(paintScreen, false);
    ShowCarViewWidgets(true);
    if (paintCar)
        paintCar->ExitPaintingCar(HumanController::bodyMaterial->get(), HumanController::carBody_Obj->get());
}

std::shared_ptr<tv::Texture> Menu::PlainBodyTexture(const std::string& carName) {
    // The default colours use 0 to 255 per channel and tv::Color uses 0 to 1, so 51 becomes 0.2.
    if (const auto c = BodyColors::Default(carName))
        bodyTextureColor = tv::Color{c->r / 255.f, c->g / 255.f, c->b / 255.f, 1};
    auto tex = std::make_shared<tv::Texture>(kBodyTextureSize, kBodyTextureSize, tv::TextureFormat::RGB24);
    tex->name = ProfileKeys::CarTexture(carName);
    const unsigned char rgb[3] = {Byte(bodyTextureColor.r), Byte(bodyTextureColor.g),
                                  Byte(bodyTextureColor.b)};
    auto& bytes = tex->data();
    // RGB24 holds three bytes per pixel in a row, so the remainder picks the channel: byte 4 is
    // the second pixel's green, rgb[1].
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = rgb[i % 3];
    tex->Apply();
    // The file is what GetBodyTexture reads back once the car's flag is set.
    BodyTextureFile::Write(carName, *tex);
    return tex;
}

// Makes sure the looked-at car's body has a texture, by the first of these that applies: a car
// whose flag is unset gets a plain one, a texture already on the material is kept, and otherwise
// the saved file is loaded, with the plain colour as the fallback.
void Menu::GetBodyTexture() {
    tv::GameObject* car = CarUnder(HumanController::LookingCloth->get());
    tv::Transform* body = car ? car->transform()->Find("Body") : nullptr;
    tv::Renderer* r = body ? body->gameObject()->GetComponent<tv::Renderer>() : nullptr;
    tv::Material* material = r ? r->material() : nullptr;
    if (!material) {
        tv::Log::Warn("The looked-at car has no body material");
        return;
    }
    const std::string flag = ProfileKeys::CarTexture(car->name);
    if (!Profile::GetBool(flag)) {
        material->mainTexture = PlainBodyTexture(car->name);
        // Set after the file is written: if the game stops in between, the flag is still off and
        // the next look simply starts over.
        Profile::SetBool(flag, true);
        return;
    }
    // This saves reading the file again on every look at the same car.
    if (material->mainTexture) return;
    auto tex = std::make_shared<tv::Texture>(kBodyTextureSize, kBodyTextureSize, tv::TextureFormat::RGB24);
    tex->name = flag;
    if (BodyTextureFile::Read(car->name, *tex)) {
        material->mainTexture = tex;
        return;
    }
    // The flag says the file was written, but it is gone or damaged: start the body over.
    tv::Log::Warn("The body texture {}.png is missing or unreadable; the car gets its plain colour again",
                  flag);
    // The flag is already set and stays so; this call also writes the file anew, so the next load
    // has one to read.
    material->mainTexture = PlainBodyTexture(car->name);
}
