#pragma once
// The garage menu, the hub of the game: the title panel, walking among the covered cars,
// looking at a car (uncovering it, making sure its body texture exists), selecting it for the
// maps, the map list with its two premium maps, the level step with its eight rewards, and the
// ways out (character scene, garage choice, store page, exit). It sits on the garage's "Canvas".
//
// The scene binds a few other operations to the same buttons: the Start button also runs
// Characters.SetTag, the look button BuyCar.TextCarValue, the buy button BuyCar.Buy followed by
// BuyCar_activeButtons.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgramWide.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace tv {
class Button;
class Text;
class Texture;
}  // namespace tv
class LockSystem;
class PaintCar;
struct Settings;

class Menu : public tv::Component {
public:
    // Panels and controls (scene settings).
    tv::Ref<tv::GameObject> titlePanel;
    tv::Ref<tv::GameObject> onFootControls;  // the group of the joystick and the jump control
    tv::Ref<tv::GameObject> joystick, jump;
    tv::Ref<tv::GameObject> phone;
    tv::Ref<tv::GameObject> creditsPanel;
    tv::Ref<tv::GameObject> scenesPanel;  // the map list
    // The car view's buttons and the price display.
    tv::Ref<tv::GameObject> lookCarButton, closeCarButton, paintButton, selectCarButton, buyCarButton,
        carValueObj;
    tv::Ref<tv::GameObject> blackScreen;
    tv::Ref<tv::GameObject> paintScreen;
    tv::Ref<PaintCar> paintCar;
    std::shared_ptr<Settings> settings;  // the resource "Settings" when not set
    tv::Ref<tv::GameObject> snowyMountainsButton, desert2Button;
    tv::Ref<tv::Text> moneyText, pMoneyText;
    tv::Ref<LockSystem> lockSystem;
    // Each sits two levels below the button of its map, which is named after the map.
    std::vector<tv::Ref<tv::Text>> mapStarTexts;
    // Level display and level rewards.
    tv::Ref<tv::Text> starText, levelText;
    // Its parent carries the panel's animator, its first child is the arrow icon.
    tv::Ref<tv::GameObject> levelRewardButton;
    std::vector<tv::Ref<tv::Text>> levelRewardTexts;  // eight, in reward order

    // State.
    std::string oyunURL;
    tv::Color bodyTextureColor = tv::Color::White();  // base colour of the car being looked at
    bool isWaitingClosePanel = false;
    // This opening of the painting screen charged the fee, which leaving with "BackMenu" returns.
    bool isPaintFeeCharged = false;
    // The garage character, set by the character holder; hidden while a car is looked at.
    static inline tv::ProgramWide<tv::Ref<tv::GameObject>> Player_Obj;

    static constexpr int kMapStarCap = 25;
    static constexpr int kPremiumMapPrice = 250000;
    static constexpr float kLevelPollSeconds = 4;
    static constexpr float kRewardPanelSeconds = 4.5f;
    static constexpr int kBodyTextureSize = 1024;

    void Start() override;

    void StartButton();
    void Enter();
    void Scenes_Passive();
    void OpenScene(tv::Button& button);
    void ChangeScenetoCharacters();
    void ChangeScenetoGarageMenu();
    void LookCar();
    void CloseCar();
    void Active_LookingCarButtons(bool isOpen);
    void BuyCar_activeButtons();
    void Paint();
    void PaintBack(tv::Button& button);
    void GetBodyTexture();
    void HumanJump();
    void Rate();
    void Credits_ActivePasive(bool isActive);
    void Exit();

    // The level from the star total, its display and the level rewards; every 4 s.
    void LevelSystem();
    // The first-run gold: 150, once per profile.
    void RemainingPaintCount();
    // Opens or closes the level-reward panel; an opened panel closes by itself after 4.5 s.
    void LevelRewardPanel();

    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void ShowMapStars();
    void ShowBalances();
    void LoadWithBlackScreen(const std::string& scene);
    // The car view's own buttons and the balances, hidden while the painting screen is open.
    void ShowCarViewWidgets(bool shown);
    // The select button for an owned car, else the buy button and the price.
    void ShowCarChoice();
    std::shared_ptr<tv::Texture> PlainBodyTexture(const std::string& carName);
    tv::Routine RewardPanel();
};
