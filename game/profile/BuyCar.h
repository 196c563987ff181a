#pragma once
// The car shop of a garage: the price table of the fifteen cars, the purchase, the balance
// display and the first-run money. Prices are in money or in gold ("PMoney").
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace tv {
class Text;
}
class LockSystem;

class BuyCar : public tv::Component {
public:
    // The first-run grant comes before the menu's first-run gold step, which then sets the
    // starting gold to 150 (see Menu::RemainingPaintCount).
    static constexpr int kExecutionOrder = -10;

    int activeCarValue = 0;
    bool isMoneyorPMoney = true;  // currency of the car last looked up: true money, false gold
    tv::Ref<tv::Text> moneyText, pMoneyText;
    tv::Ref<tv::Text> carValueText;
    tv::Ref<tv::GameObject> moneyImage, pMoneyImage;
    tv::Color moneyColor = tv::Color::White(), pMoneyColor = tv::Color::White();
    tv::Ref<LockSystem> lockSystem;

    // A car outside the catalogue costs 0 and leaves the currency as it was.
    void GetCarValue(std::string_view carName);
    // Shows the looked-at car's price with the icon and colour of its currency.
    void TextCarValue();
    // Buys the looked-at car when its currency's balance covers the price.
    void Buy();
    // The first-run grant, then both balances on screen.
    void GetMoney();

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Start() override { GetMoney(); }
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    static std::string LookedAtCar();
};
