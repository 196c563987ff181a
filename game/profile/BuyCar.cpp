/*
 * Prices and sells the car the player is looking at. LookedAtCar supplies a name, GetCarValue
 * turns it into a price and a currency held in members, and TextCarValue shows them while Buy
 * charges them. The car's name is both the catalogue key and the profile key that marks it as
 * owned. GetMoney grants the starting balances once and refreshes both balance texts.
 */
#include "game/profile/BuyCar.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/character/HumanController.h"
#include "game/menu/TextNote.h"
#include "game/profile/LockSystem.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

namespace {

struct CarPrice {
    std::string_view car;
    int price;
    bool money;  // false: gold
};

// Names are matched exactly against the name of the looked-at object's first child, so renaming
// that object or an entry here breaks the match, and owned cars are saved under the same name.
constexpr CarPrice kCatalogue[] = {
    {"Land-Cruiser-200_withDoor", 2000, false},
    {"S600_withDoor", 2900, false},
    {"GranTurismo_withDoor", 3750, false},
    {"Sahin_withDoor", 1500, false},
    {"Megane-RS_withDoor", 2600, false},
    {"Scirocco_withDoor", 60000, true},
    {"M3-E46_withDoor", 65000, true},
    {"Skyline_withDoor", 80000, true},
    {"Passat_withDoor", 85000, true},
    {"Camaro_withDoor", 105000, true},
    {"Aventador_withDoor", 115000, true},
    {"Mustang-GT_withDoor", 175000, true},
    {"i8_withDoor", 185000, true},
    {"Veyron_withDoor", 195000, true},
    {"Chiron_withDoor", 210000, true},
};

void SetActive(const tv::Ref<tv::GameObject>& g, bool active) {
    if (g) g->SetActive(active);
}

}  // namespace

std::string BuyCar::LookedAtCar() {
    const tv::GameObject* cloth = HumanController::LookingCloth->get();
    // An empty name stands for no car, which Buy checks before it looks up a price.
    if (!cloth || cloth->transform()->childCount() == 0) return {};
    return cloth->transform()->GetChild(0)->name();
}

void BuyCar::GetCarValue(std::string_view carName) {
    activeCarValue = 0;
    for (const CarPrice& c : kCatalogue)
        if (c.car == carName) {
            activeCarValue = c.price;
            isMoneyorPMoney = c.money;
        }
}

void BuyCar::TextCarValue() {
    GetCarValue(LookedAtCar());
    SetActive(moneyImage, isMoneyorPMoney);
    SetActive(pMoneyImage, !isMoneyorPMoney);
    if (tv::Text* t = carValueText.get()) {
        t->color = isMoneyorPMoney ? moneyColor : pMoneyColor;
        t->text = std::to_string(activeCarValue);
    }
}

void BuyCar::Buy() {
    const std::string car = LookedAtCar();
    if (car.empty()) {
        tv::Log::Warn("Buy pressed with no car looked at");
        return;
    }
    // Looked up afresh, so the charge does not depend on which car TextCarValue last displayed.
    GetCarValue(car);
    const char* balance = isMoneyorPMoney ? ProfileKeys::Money : ProfileKeys::PMoney;
    // An exact balance is enough: 60000 buys a car priced at 60000 and leaves 0.
    if (Profile::GetInt(balance) < activeCarValue) {
        TextNote::TextNotification("Money is not enough.", 1);
        return;
    }
    {
        // Payment, ownership and the quest count belong to one transaction, so they are stored
        // together. It closes before the locks and balance texts are refreshed.
        Profile::Transaction purchase;
        Profile::AddInt(balance, -activeCarValue);
        Profile::SetBool(car, true);
        Profile::AddInt(ProfileKeys::QuestBuyCarCount, 1);
    }
    if (LockSystem* locks = lockSystem.get()) locks->LockControl();
    GetMoney();
}

void BuyCar::GetMoney() {
    // The flag decides, not the balances, so a player who has spent everything is not granted the
    // starting amounts again. It is set in the same transaction as the grant.
    if (!Profile::GetBool(ProfileKeys::StartMoney)) {
        Profile::Transaction grant;
        Profile::SetInt(ProfileKeys::Money, 100000);
        Profile::SetInt(ProfileKeys::PMoney, 200);
        Profile::SetBool(ProfileKeys::StartMoney, true);
    }
    if (tv::Text* t = moneyText.get()) t->text = std::to_string(Profile::GetInt(ProfileKeys::Money));
    if (tv::Text* t = pMoneyText.get()) t->text = std::to_string(Profile::GetInt(ProfileKeys::PMoney));
}

void BuyCar::VisitFields(tv::FieldVisitor& v) const {
    v.Field("activeCarValue", activeCarValue);
    v.Field("isMoneyorPMoney", isMoneyorPMoney);
}
