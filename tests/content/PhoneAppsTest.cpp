// The phone's apps as BuildPhoneApps lays them out, on the stand-in phone of PhoneAppsSandbox and
// on the phone of a map.
#include "content/scenes/PhoneAppsSandbox.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/character/AICharacterControl.h"
#include "game/menu/Language.h"
#include "game/phone/PhoneCamera.h"
#include "tests/game/GameTest.h"

#include <algorithm>
#include <set>
#include <string>

namespace tv::test {
namespace {

class PhoneApps : public GameTest {
protected:
    void Open(const char* language) {
        app_->device().SetLanguage(language);
        ASSERT_TRUE(app_->engine().LoadSceneNow("PhoneAppsSandbox"));
        Frames(2);
    }
    // The button of that name (in a map's phone the app's screen of the same name comes first).
    void Press(const char* name) {
        for (Button* b : GameObject::FindObjectsOfType<Button>(true))
            if (b->gameObject()->name == name) {
                b->Click();
                break;
            }
        Frames(1);
    }
};

TEST_F(PhoneApps, EveryLabelOfTheAppsIsInTheDevicesLanguage) {
    Open("tr");
    const auto tr = Language::Turkish();
    const std::set<std::string> turkish(tr->ScreenWords.begin(), tr->ScreenWords.end());
    int labels = 0;
    for (const char* screen : {"Camera", "PhotoCamera", "Galery", "SelectedPhoto", "Music", "Internet"}) {
        GameObject* s = GameObject::FindAny(screen);
        ASSERT_NE(s, nullptr) << screen;
        for (const Text* t : s->GetComponentsInChildren<Text>(true)) {
            const bool letters =
                std::any_of(t->text.begin(), t->text.end(), [](char c) { return std::isalpha(c); });
            if (!letters || t->text == "X") continue;
            ++labels;
            EXPECT_TRUE(turkish.contains(t->text)) << t->gameObject()->Path() << ": \"" << t->text << "\"";
        }
    }
    EXPECT_GE(labels, 5);  // the song, the volume, the search hint and buttons
}

TEST_F(PhoneApps, ThePhoneCameraDrawsOnlyWhileTheCameraAppIsOpenAndFollowsThePlayer) {
    Open("en");
    auto* eye = GameObject::FindAny("PhoneCamera")->GetComponent<Camera>();
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(eye->enabled());
    EXPECT_EQ(eye->targetTexture->width(), 640);
    EXPECT_EQ(eye->targetTexture->height(), 360);
    Press("Camera");
    EXPECT_TRUE(eye->enabled());
    const Transform* player = GameObject::Find("Player")->transform();
    const PhoneCamera::Pose pose = PhoneCamera::Follow(*player, false);
    EXPECT_LT(glm::distance(eye->transform()->position(), pose.position), 1e-3f);
    // Over the shoulder: behind the player, above its head, looking the way it faces.
    EXPECT_LT(glm::dot(pose.position - player->position(), player->forward()), 0);
    EXPECT_GT(pose.position.y, 1.5f);
    EXPECT_GT(glm::dot(eye->transform()->forward(), player->forward()), 0.9f);
    Press("CloseCamera");
    EXPECT_FALSE(eye->enabled());
}

// In a map the phone camera finds the on-foot character, and the car once it is driven.
TEST_F(PhoneApps, InAMapTheCameraLooksOverTheShoulderOnFootAndFromBehindTheCarWhileDriving) {
    ASSERT_TRUE(app_->engine().LoadSceneNow("City"));
    Frames(2);
    GameObject* phone = GameObject::Find("Phone");
    ASSERT_NE(phone, nullptr);
    Press("OpenPhone");
    Frames(90);  // the slide up
    Press("Camera");
    const Transform* eye = GameObject::Find("PhoneCamera")->transform();
    auto* character = GameObject::FindObjectOfType<AICharacterControl>();
    ASSERT_NE(character, nullptr);
    const PhoneCamera::Pose onFoot = PhoneCamera::Follow(*character->transform(), false);
    EXPECT_LT(glm::distance(eye->position(), onFoot.position), 1e-3f);

    character->StopTheSystem();
    Frames(3);
    ASSERT_TRUE(character->isSitting);
    const Transform* car = GameObject::FindWithTag("PlayerCar")->transform();
    const PhoneCamera::Pose driving = PhoneCamera::Follow(*car, true);
    EXPECT_LT(glm::distance(eye->position(), driving.position), 1e-3f);
    EXPECT_LT(glm::dot(eye->position() - car->position(), car->forward()), -5);
    EXPECT_EQ(phone->GetComponent<PhoneCamera>()->phoneCamera.get(),
              eye->gameObject()->GetComponent<Camera>());
}

}  // namespace
}  // namespace tv::test
