/*
 * Checks the order in which components receive their hooks, from creation through activation
 * changes and frames. Probes write each hook to the shared journal, and the tests compare it whole
 * or filtered to one hook. Awake and OnEnable arrive within the creating or activating call, while
 * Start, Update and LateUpdate need a frame. Where a test clears the journal midway, it does so to
 * drop the setup entries before the step under test.
 */
#include "Probe.h"

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

namespace tv::test {
namespace {

using Lifecycle = EngineTest;
using V = std::vector<std::string>;

TEST_F(Lifecycle, LoadingSceneAwakesEveryObjectBeforeAnyStartInExecutionOrder) {
    Engine::RegisterScene("LifecycleScene", [](Scene&) {
        GameObject::Create("a")->AddComponent<Probe>("a");
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Probe>("b", -100);  // runs first, as the car spawner must
        GameObject::Create("c", b->transform())->AddComponent<Probe>("c");
    });
    ASSERT_TRUE(engine.LoadSceneNow("LifecycleScene"));
    // The order of -100 puts b ahead of a, though a was created first. a and c share order 0 and
    // keep their order of creation.
    EXPECT_EQ(Only("Awake"), (V{"b", "a", "c"}));
    EXPECT_TRUE(Only("Start").empty());
    Frames(1);
    EXPECT_EQ(Only("Start"), (V{"b", "a", "c"}));
    EXPECT_EQ(Only("Update"), (V{"b", "a", "c"}));
    // Every Start of the frame runs before its first Update.
    const V& j = Journal();
    // c is the last to start and b the first to update, so comparing these two entries covers all
    // three objects.
    const auto lastStart = std::find(j.begin(), j.end(), "c:Start");
    const auto firstUpdate = std::find(j.begin(), j.end(), "b:Update");
    EXPECT_LT(lastStart, firstUpdate);
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationToAwake) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("child");
    Frames(2);
    // The child is active itself, but an inactive parent holds back even its Awake.
    EXPECT_TRUE(Journal().empty());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (V{"child:Awake", "child:OnEnable"}));
    Frames(1);
    EXPECT_EQ(Only("Start"), (V{"child"}));
}

TEST_F(Lifecycle, ActivationChangesCallOnEnableAndOnDisableOnTheSubtree) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("child");
    Frames(1);
    Journal().clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Switching the parent off leaves the child's own flag alone, which is why it comes back with
    // the parent.
    EXPECT_TRUE(child->activeSelf());
    Frames(1);
    parent->SetActive(true);
    Frames(1);
    // No Update falls between the two switches although a frame ran there, and coming back brings
    // neither a second Awake nor a second Start.
    EXPECT_EQ(Journal(), (V{"child:OnDisable", "child:OnEnable", "child:Update", "child:LateUpdate"}));

    // An inactive child stays quiet when its parent comes back.
    Journal().clear();
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (V{"child:OnDisable"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    auto* p = GameObject::Create("x")->AddComponent<Probe>("x");
    p->SetEnabled(false);
    Frames(2);
    // Start is missing because the component was disabled before its first frame; it is still owed
    // and comes after enabling.
    EXPECT_EQ(Journal(), (V{"x:Awake", "x:OnEnable", "x:OnDisable"}));
    Journal().clear();
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Journal(), (V{"x:OnEnable", "x:Start", "x:Update", "x:LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateNamesTheCloneAndAwakesAtOnceAfterTheWholeTreeIsBuilt) {
    Prefab prefab{"Crate", [](GameObject& root) {
        root.AddComponent<Probe>("root");
        GameObject::Create("Lid", root.transform())->AddComponent<Probe>("lid", -1);
    }};
    GameObject* g = Instantiate(prefab, Vector3(1, 2, 3), Euler(0, 90, 0));
    EXPECT_EQ(g->name, "Crate(Clone)");
    // The lid is added last, but its order of -1 puts it first, so hooks wait until the builder
    // has returned. Each component gets Awake and OnEnable as a pair.
    EXPECT_EQ(Journal(), (V{"lid:Awake", "lid:OnEnable", "root:Awake", "root:OnEnable"}));
    EXPECT_NEAR(glm::distance(g->transform()->position(), Vector3(1, 2, 3)), 0, 1e-5);
    EXPECT_NE(g->transform()->Find("Lid"), nullptr);
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // The flag limits this to one object, so the lists after the second frame hold a
            // single entry.
            if (!spawned) GameObject::Create("spawned")->AddComponent<Probe>("spawned");
            spawned = true;
        }
        bool spawned = false;
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(Journal(), (V{"spawned:Awake", "spawned:OnEnable"}));
    Frames(1);
    EXPECT_EQ(Only("Start"), (V{"spawned"}));
    EXPECT_EQ(Only("Update"), (V{"spawned"}));
}

}  // namespace
}  // namespace tv::test
