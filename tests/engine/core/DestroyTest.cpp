/*
 * Pins down when Destroy takes effect on objects and on single components. Each test builds a few
 * objects, calls Destroy, steps frames and then reads a Ref, which turns false once its target is
 * gone; the first also reads the journal that Probe fills. Raw pointers to destroyed objects are
 * not followed afterwards.
 */
#include "Probe.h"

#include "engine/core/Time.h"

namespace tv::test {
namespace {

using Destruction = EngineTest;
using V = std::vector<std::string>;

TEST_F(Destruction, TakesEffectAtTheEndOfTheFrameAndEmptiesReferences) {
    struct Killer : Component {
        GameObject* target = nullptr;
        bool seenAfterDestroy = false;
        void Update() override {
            if (!target) return;
            Destroy(target);
            seenAfterDestroy = GameObject::Find("victim") != nullptr;
            target = nullptr;
        }
    };
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>("victim");
    GameObject::Create("child", victim->transform())->AddComponent<Probe>("child");
    Ref<GameObject> ref(victim);
    auto* k = GameObject::Create("k")->AddComponent<Killer>();
    Frames(1);
    Journal().clear();
    k->target = victim;
    Frames(1);
    EXPECT_TRUE(k->seenAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::FindAny("child"), nullptr);
    // The parent comes before the child in both lists. Being filtered by hook, they do not fix the
    // order between OnDisable and OnDestroy.
    EXPECT_EQ(Only("OnDestroy"), (V{"victim", "child"}));
    EXPECT_EQ(Only("OnDisable"), (V{"victim", "child"}));
}

TEST_F(Destruction, DelayedDestroyAndDestroyingAComponentAlone) {
    GameObject* g = GameObject::Create("g");
    auto* p = g->AddComponent<Probe>("p");
    Ref<Probe> pref(p);
    Destroy(p);
    Frames(1);
    EXPECT_FALSE(pref);
    EXPECT_NE(GameObject::Find("g"), nullptr);
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);

    Ref<GameObject> gref(g);
    Destroy(g, 1.f);
    // 50 frames of 1/60 s are about 0.83 s, short of the 1 s delay; 20 more reach about 1.17 s.
    Frames(50);
    EXPECT_TRUE(gref);
    Frames(20);
    EXPECT_FALSE(gref);
}

TEST_F(Destruction, HooksThatDestroyMoreAreFollowedThrough) {
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override {
            if (next) Destroy(next);
        }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> rb(b);
    Destroy(a);
    // One frame must finish b as well, whose Destroy is called from a's OnDestroy.
    Frames(1);
    EXPECT_FALSE(rb);
}

}  // namespace
}  // namespace tv::test
