/*
 * Checks that one music object plays on through scene loads and that a second one, brought by a
 * scene, removes itself. The test keeps the first object and source and compares them after each
 * load.
 */
#include "game/ambience/MainMusic.h"

#include "../GameTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ads/Admob_Ads.h"

namespace tv::test {
namespace {

class MainMusicObject : public GameTest {
protected:
    MainMusicObject() {
        if (!Engine::IsSceneRegistered("Empty")) Engine::RegisterScene("Empty", [](Scene&) {});
        // A scene that brings a music object of its own, as a scene saved with one would.
        if (!Engine::IsSceneRegistered("WithMusic"))
            Engine::RegisterScene("WithMusic", [](Scene&) {
                // It bears the same name as the lasting object, so the lookup by name below is a
                // real test of which one is left.
                GameObject::Create(Admob_Ads::kObjectName)->AddComponent<MainMusic>();
            });
    }
};

TEST_F(MainMusicObject, TheFirstPlaysOnAcrossLoadsAndALaterOneDestroysItself) {
    app_->engine().LoadSceneNow("Empty");
    GameObject* music = MainMusic::Music();
    AudioSource* source = MainMusic::Source();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(music->name, "AudioSource");
    EXPECT_NE(music->GetComponent<Admob_Ads>(), nullptr);  // the race start's ads sit on it too

    app_->engine().LoadSceneNow("WithMusic");
    // Gives the newcomer time to find the first one and be destroyed before the objects are
    // counted.
    Frames(2);
    EXPECT_EQ(MainMusic::Music(), music);
    EXPECT_EQ(MainMusic::Source(), source);
    EXPECT_EQ(GameObject::FindObjectsOfType<MainMusic>(true).size(), 1u);
    EXPECT_EQ(GameObject::Find("AudioSource"), music);

    app_->engine().LoadSceneNow("Empty");
    Frames(1);
    EXPECT_EQ(MainMusic::Source(), source);
    // Asking for the source after each load must not have added another.
    EXPECT_EQ(music->GetComponents<AudioSource>().size(), 1u);
}

}  // namespace
}  // namespace tv::test
