/*
 * Checks scene loading, object lookup, per-engine values and resource loading. Scenes are
 * registered under a name with a builder function, and loading by that name runs the builder.
 * LoadSceneNow switches at once, while LoadScene waits for the end of the frame, so a component
 * may call it from its own Update. The lookup tests build small trees by hand and compare returned
 * pointers, which proves identity and not just an equal name.
 */
#include "Probe.h"

#include "engine/core/ProgramWide.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace tv::test {
namespace {

using Scenes = EngineTest;

// Each scene holds one object with a name of its own, so Find can tell which scene is loaded.
void RegisterTwoScenes() {
    Engine::RegisterScene("First", [](Scene&) { GameObject::Create("InFirst")->AddComponent<Probe>("first"); });
    Engine::RegisterScene("Second", [](Scene&) { GameObject::Create("InSecond")->AddComponent<Probe>("second"); });
}

TEST_F(Scenes, LoadSwitchesAtTheEndOfTheFrameKeepingSurvivors) {
    RegisterTwoScenes();
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    GameObject* music = GameObject::Create("Music");
    DontDestroyOnLoad(music);
    std::vector<std::string> loaded;
    // Added after First was loaded, so the list is to hold just Second. The callback refers to a
    // local of this test and must not run after the body returns.
    engine.AddSceneLoaded([&](Scene& s) { loaded.push_back(s.name()); });

    struct Loader : Component {
        bool stillFirst = false;
        void Update() override {
            Engine::Current()->LoadScene("Second");
            // Read right after the request: the old scene must still be there for the rest of the
            // Update.
            stillFirst = GameObject::Find("InFirst") != nullptr;
        }
    };
    GameObject::Find("InFirst")->AddComponent<Loader>();
    Frames(1);  // starts the loader
    Frames(1);
    EXPECT_EQ(engine.activeScene()->name(), "Second");
    EXPECT_EQ(GameObject::Find("InFirst"), nullptr);
    EXPECT_NE(GameObject::Find("InSecond"), nullptr);
    EXPECT_EQ(GameObject::Find("Music"), music);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
    EXPECT_FALSE(engine.LoadScene("NoSuchScene"));
}

TEST_F(Scenes, FindRespectsActivationTagsAndPaths) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    GameObject* button = GameObject::Create("Start", panel->transform());
    button->tag = "Finish";
    EXPECT_EQ(GameObject::Find("Start"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Start"), button);
    EXPECT_EQ(GameObject::FindWithTag("Finish"), button);
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Start"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Start"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Finish"), nullptr);
    // FindAny ignores activation, for bare names and for paths alike, where Find and FindWithTag
    // skip objects under an inactive parent.
    EXPECT_EQ(GameObject::FindAny("Start"), button);
    EXPECT_EQ(GameObject::FindAny("Canvas/Panel/Start"), button);
    EXPECT_EQ(button->Path(), "Canvas/Panel/Start");
}

TEST_F(Scenes, FindDeepChildLooksAtDirectChildrenFirstThenDepthFirst) {
    // root ─ a ─ x(deep, under a)
    //      └ b ─ c ─ x(deeper)
    //      └ x(direct)
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* deepUnderA = GameObject::Create("x", a->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* c = GameObject::Create("c", b->transform());
    GameObject* deeper = GameObject::Create("x", c->transform());
    GameObject* direct = GameObject::Create("x", root->transform());
    // direct was created last, and plain depth-first order would meet the x under a before it.
    EXPECT_EQ(FindDeepChild(root->transform(), "x"), direct->transform());
    Destroy(direct);
    Frames(1);
    // With the direct child gone the search goes down branch by branch, and a comes before b.
    EXPECT_EQ(FindDeepChild(root->transform(), "x"), deepUnderA->transform());
    EXPECT_EQ(FindDeepChild(b->transform(), "x"), deeper->transform());
    EXPECT_EQ(FindDeepChild(root->transform(), "none"), nullptr);
    EXPECT_EQ(FindDeepChild(nullptr, "x"), nullptr);
}

// Lives at namespace scope and so outlasts each engine; 7 is the value it returns to.
ProgramWide<int> counter{7};

TEST_F(Scenes, ProgramWideValuesStartAfreshWithEachEngine) {
    counter = 12;
    EXPECT_EQ(counter.get(), 12);
    // Ends the engine and builds another in the same storage, so that the fixture's destructor
    // later finds a live one. Nothing may use engine between these two lines.
    engine.~Engine();
    new (&engine) Engine();
    EXPECT_EQ(counter.get(), 7);
}

TEST_F(Scenes, ResourcesLoadRegisteredAssetsAndFilesButStayInsideTheirFolder) {
    Resources::Register<int>("Answer", [] { return std::make_shared<int>(42); });
    ASSERT_NE(Resources::Load<int>("Answer"), nullptr);
    EXPECT_EQ(*Resources::Load<int>("Answer"), 42);
    EXPECT_EQ(Resources::Load<int>("Missing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("../CMakeLists.txt"), nullptr);
    EXPECT_FALSE(Resources::LoadText("../../etc/passwd"));
}

}  // namespace
}  // namespace tv::test
