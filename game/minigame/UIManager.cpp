/*
 * Switches screens by hiding one at once and showing the other from a coroutine after a short
 * wait, and closes the active popup on a touch outside it. ActivateUI, ShowLater and OnDisable
 * share waiting_, the screen still to be shown, so that a change cut short can be completed or
 * replaced.
 */
#include "game/minigame/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/minigame/InGameUI.h"
#include "game/minigame/MainMenu.h"
#include "game/minigame/PopUp.h"

namespace {
void Hide(tv::Component* screen) {
    if (screen) screen->gameObject()->SetActive(false);
}
}  // namespace

void UIManager::ActivateUI(Menus menutype) {
    if (menutype == Menus::GAMEOVER) return;  // the game-over popup is opened by PopUp
    // The latest change wins: a screen still waiting to show from an earlier one stays hidden.
    StopCoroutine(change_);
    // A stopped coroutine never reaches its own reset, so the screen it was waiting to show is
    // dropped here.
    waiting_.reset();
    if (menutype == Menus::MAIN) {
        if (popUps) PopUp::Close(popUps->gameOverPopUp.get());
        Hide(inGameUI.get());
        change_ = StartCoroutine(ShowLater(mainMenu ? mainMenu->gameObject() : nullptr));
    } else {
        Hide(mainMenu.get());
        change_ = StartCoroutine(ShowLater(inGameUI ? inGameUI->gameObject() : nullptr));
    }
}

void UIManager::OpenPopUp(void (PopUp::*open)()) {
    if (popUps) (popUps.get()->*open)();
    if (panel) panel->SetActive(true);
}

tv::Routine UIManager::ShowLater(tv::Ref<tv::GameObject> screen) {
    waiting_ = screen;
    co_await tv::WaitSeconds{kScreenChangeSeconds};
    if (screen) screen->SetActive(true);
    waiting_.reset();
}

void UIManager::OnDisable() {
    if (waiting_) waiting_->SetActive(true);
    waiting_.reset();
}

void UIManager::Update() {
    tv::GameObject* popup = activePopUp.get();
    // The game-over popup stays open wherever the player touches.
    if (!popup || popup->name == "GameOver") return;
    if (!popup->activeInHierarchy()) return;
    auto* rect = popup->GetComponent<tv::RectTransform>();
    for (const tv::Touch& t : tv::Input::touches()) {
        if (t.phase != tv::TouchPhase::Began) continue;
        // The first touch that begins in this frame decides: inside the popup it ends the check,
        // outside it closes the popup.
        if (rect && rect->ContainsScreenPoint(t.position)) return;
        tv::Log::Info("Clicked Outside");
        PopUp::Close(popup);
        if (panel) panel->SetActive(false);
        activePopUp.reset();
        return;
    }
}
