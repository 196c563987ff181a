/*
 * Checks what the render system hands to its backend and what it keeps in its lists. Some tests
 * install a recording backend, run a frame and compare the colours, shadow flags or lighting it
 * saw; others query the system, its null backend or the scene settings directly. Boxes are told
 * apart by material colour, so a draw list reads as a list of colours.
 */
#include "RenderFixture.h"

#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <tuple>

namespace tv::test {
namespace {

// Remembers which colours were drawn in each pass's draw list.
class RecordingBackend : public NullBackend {
public:
    RecordingBackend() : NullBackend(320, 180) {}
    // Appends rather than replaces, so the vectors grow over passes and frames, and a test that
    // runs a second frame must clear what it compares; lighting keeps just the last pass.
    void Draw(const ViewSetup&, const SceneLighting& l, std::span<const DrawItem> items) override {
        lighting = l;
        for (const DrawItem& i : items) {
            drawn.push_back(i.material->color);
            shadowed.push_back(i.shadowed);
        }
    }
    std::vector<Color> drawn;
    std::vector<bool> shadowed;
    SceneLighting lighting;
};

TEST_F(RenderTest, CullingMaskPicksLayersAndHiddenObjectsAreSkipped) {
    // Install takes ownership through the unique_ptr; the raw pointer stays behind for reading the
    // results and must not be deleted here.
    auto* backend = new RecordingBackend;
    RenderSystem::Install(engine, std::unique_ptr<RenderBackend>(backend));
    Camera* cam = NewCamera({0, 0, -10}, {0, 0, 0});
    // The mask is 1 << 3 = 8, so layer 3 passes and the green box on layer 0 is dropped.
    cam->cullingMask = 1u << 3;
    NewBox({0, 0, 0}, Color::Red(), 3);
    NewBox({1, 0, 0}, Color::Green(), 0);
    NewBox({-1, 0, 0}, Color::Blue(), 3)->SetEnabled(false);
    NewBox({0, 0, -30}, Color::White(), 3);  // behind the camera
    Frames(1);
    EXPECT_EQ(backend->drawn, std::vector<Color>{Color::Red()});
}

// The lists hold what is enabled on an active object, whichever way it was turned off or on.
TEST_F(RenderTest, TheSystemListsOnlyEnabledRenderersLightsAndCamerasOfActiveObjects) {
    RenderSystem& sys = RenderSystem::Get();
    Camera* cam = NewCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer* box = NewBox({0, 0, 0}, Color::Red());
    auto* light = GameObject::Create("Sun")->AddComponent<Light>();
    // Reads the live lists again at each call. Counting instead of searching also catches an
    // object listed twice.
    auto listed = [&] {
        return std::tuple{std::ranges::count(sys.renderers(), box), std::ranges::count(sys.lights(), light),
                          std::ranges::count(sys.cameras(), cam)};
    };
    EXPECT_EQ(listed(), std::tuple(1, 1, 1));
    EXPECT_EQ(Light::Sun(), light);
    box->SetEnabled(false);
    light->SetEnabled(false);
    cam->SetEnabled(false);
    EXPECT_EQ(listed(), std::tuple(0, 0, 0));
    EXPECT_EQ(Light::Sun(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
    box->SetEnabled(true);
    // Enabled but on an inactive object must not be listed; activating the object is then enough
    // to bring it back, without another SetEnabled.
    box->gameObject()->SetActive(false);
    EXPECT_EQ(std::ranges::count(sys.renderers(), box), 0);
    box->gameObject()->SetActive(true);
    light->SetEnabled(true);
    cam->SetEnabled(true);
    EXPECT_EQ(listed(), std::tuple(1, 1, 1));
    Destroy(box->gameObject());
    Frames(1);
    EXPECT_TRUE(sys.renderers().empty());
}

TEST_F(RenderTest, TransparentItemsComeLastFromFarToNear) {
    auto* backend = new RecordingBackend;
    RenderSystem::Install(engine, std::unique_ptr<RenderBackend>(backend));
    NewCamera({0, 0, -10}, {0, 0, 0});
    const Color nearGlass{1, 0, 0, 0.5f}, farGlass{0, 1, 0, 0.5f}, solid{0, 0, 1, 1};
    // Distances from the camera at z -10 are 5, 15 and 18. Creation order is the exact reverse of
    // the expected draw order, so an unsorted list would fail.
    NewBox({0, 0, -5}, nearGlass, 0, "Transparent");
    NewBox({0, 0, 5}, farGlass, 0, "Transparent");
    NewBox({0, 0, 8}, solid, 0, "Lit");
    Frames(1);
    EXPECT_EQ(backend->drawn, (std::vector<Color>{solid, farGlass, nearGlass}));
}

TEST_F(RenderTest, NullBackendReadsBackTheClearColour) {
    RenderSystem& sys = RenderSystem::Get();
    EXPECT_FALSE(sys.backend().drawsPixels());
    Camera* cam = NewCamera({0, 0, 0}, {0, 0, 1});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    cam->targetTexture = std::make_shared<RenderTexture>(8, 4);
    Frames(1);
    // Starts at a different size: ReadPixels has to bring it to the target's 8 by 4, and pixel (7,
    // 3) is then the last one, in the far corner.
    Texture out(1, 1);
    cam->targetTexture->ReadPixels(out);
    ASSERT_EQ(out.width(), 8);
    ASSERT_EQ(out.height(), 4);
    const Color c = out.GetPixel(7, 3);
    // One step of an 8-bit channel is about 0.004, so 0.01 leaves room for rounding.
    EXPECT_NEAR(c.r, 0.2f, 0.01f);
    EXPECT_NEAR(c.g, 0.4f, 0.01f);
    EXPECT_NEAR(c.b, 0.6f, 0.01f);
    EXPECT_FALSE(sys.Screenshot(out));
    std::string error;
    EXPECT_FALSE(sys.SaveScreenshot("never-written.png", error));
    EXPECT_NE(error.find("--render"), std::string::npos);
}

TEST_F(RenderTest, SunAndSettingsLightThePass) {
    auto* backend = new RecordingBackend;
    RenderSystem::Install(engine, std::unique_ptr<RenderBackend>(backend));
    NewCamera({0, 0, -10}, {0, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // shining straight down
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 2;
    RenderSettings::Current().fog = true;
    RenderSettings::Current().ambientLight = {0.1f, 0.1f, 0.2f, 1};
    Frames(1);
    // A 90 degree turn about x points the light's forward axis at -y; towardSun is the opposite
    // direction, hence +1.
    EXPECT_NEAR(backend->lighting.towardSun.y, 1.f, 1e-4f);
    // Intensity scales the colour channels but not alpha: (1, 0.5, 0.25) times 2 gives (2, 1,
    // 0.5).
    EXPECT_EQ(backend->lighting.sunColor, Color(2, 1, 0.5f, 1));
    EXPECT_TRUE(backend->lighting.fog);
    EXPECT_EQ(backend->lighting.ambient, Color(0.1f, 0.1f, 0.2f, 1));
}

// Only what lies in the sun's shadow square looks its shadow up, and nothing while the player
// has shadows off.
TEST_F(RenderTest, PartsInsideTheShadowSquareAreMarkedShadowed) {
    auto* backend = new RecordingBackend;
    RenderSystem::Install(engine, std::unique_ptr<RenderBackend>(backend));
    NewCamera({0, 2, -10}, {0, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({60, 30, 0});
    sun->AddComponent<Light>()->shadows = true;
    NewBox({0, 0, 0}, Color::Red(), 0, "Lit");
    NewBox({0, 0, 400}, Color::Green(), 0, "Lit");
    Frames(1);
    EXPECT_EQ(backend->drawn, (std::vector<Color>{Color::Red(), Color::Green()}));
    EXPECT_EQ(backend->shadowed, (std::vector<bool>{true, false}));
    EXPECT_TRUE(backend->lighting.shadows);
    RenderSystem::shadowsEnabled = false;
    backend->shadowed.clear();
    Frames(1);
    // The switch is static and outlives this test's engine, so it goes back on right after the
    // frame, or later tests would run without shadows.
    RenderSystem::shadowsEnabled = true;
    EXPECT_EQ(backend->shadowed, (std::vector<bool>{false, false}));
    EXPECT_FALSE(backend->lighting.shadows);
}

TEST_F(RenderTest, SceneSettingsGoBackToTheDefaultsWithTheNextScene) {
    RenderSystem::Get();
    Engine::RegisterScene("RenderTest Night", [](Scene&) {
        // Runs when the scene loads. The second scene sets nothing, so a value left over from this
        // one would show.
        RenderSettings::Current().fog = true;
        RenderSettings::Current().ambientLight = {0.02f, 0.02f, 0.05f, 1};
    });
    Engine::RegisterScene("RenderTest Empty", [](Scene&) {});
    ASSERT_TRUE(engine.LoadSceneNow("RenderTest Night"));
    EXPECT_TRUE(RenderSettings::Current().fog);
    ASSERT_TRUE(engine.LoadSceneNow("RenderTest Empty"));
    EXPECT_FALSE(RenderSettings::Current().fog);
    // Compares with a fresh RenderSettings instead of fixed numbers, so the test still holds when
    // the defaults change.
    EXPECT_EQ(RenderSettings::Current().ambientLight, RenderSettings{}.ambientLight);
}

}  // namespace
}  // namespace tv::test
