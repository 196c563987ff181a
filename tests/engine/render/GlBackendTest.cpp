// Draws with the OpenGL back end in an off-screen context (SDL's offscreen driver, EGL on
// Mesa llvmpipe) and checks the pixels read back.
#include "GlFixture.h"
#include "RenderFixture.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace tv::test {
namespace {

// A plain quad over the screen pixels from `min` to `max`.
UiQuad ScreenQuad(Vector2 min, Vector2 max, Color color) {
    UiQuad q;
    q.corners[0] = min;
    q.corners[1] = {max.x, min.y};
    q.corners[2] = max;
    q.corners[3] = {min.x, max.y};
    q.color = color;
    return q;
}

class GlRender : public GlFixture<RenderTest> {
protected:
    void SetUp() override { InstallGl(engine, 320, 180); }

    // A camera looking down +z at a target texture, clearing to black.
    Camera* TextureCamera(int w, int h) {
        Camera* cam = NewCamera({0, 0, -5}, {0, 0, 0});
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::Black();
        cam->targetTexture = std::make_shared<RenderTexture>(w, h);
        return cam;
    }

    // 64 × 64 pixels looking straight down from 10 m over the 10 m square round the origin.
    Camera* TopDownCamera() {
        Camera* cam = TextureCamera(64, 64);
        cam->orthographic = true;
        cam->orthographicSize = 5;
        cam->transform()->SetPosition({0, 10, 0});
        cam->transform()->SetEulerAngles({90, 0, 0});
        return cam;
    }
};

TEST_F(GlRender, RenderTextureReadsBackTheDrawnQuad) {
    Camera* cam = TextureCamera(64, 32);
    cam->orthographic = true;
    cam->orthographicSize = 2;  // 4 units tall: the unit box covers the middle quarter of the height
    NewBox({0, 0, 0}, Color::Red());
    Frames(1);
    Texture out(1, 1, TextureFormat::RGB24);
    cam->targetTexture->ReadPixels(out);
    ASSERT_EQ(out.width(), 64);
    ASSERT_EQ(out.height(), 32);
    EXPECT_EQ(At(out, 32, 16), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(out, 2, 2), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(out, 32, 28), (Color32{0, 0, 0, 255}));
    // Rows are bottom-up: the box spans rows 12..19 either way, so check the edge rows.
    EXPECT_EQ(At(out, 32, 12), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(out, 32, 11), (Color32{0, 0, 0, 255}));
}

TEST_F(GlRender, RenderTextureFeedsAMaterialOnTheScreen) {
    Camera* side = TextureCamera(16, 16);
    side->backgroundColor = Color::Green();
    side->cullingMask = 1u << 5;  // draws nothing but its clear colour
    Camera* main = NewCamera({0, 0, -5}, {0, 0, 0});
    main->orthographic = true;
    main->orthographicSize = 0.4f;  // the box fills the screen
    main->cullingMask = 1u;
    MeshRenderer* screenBox = NewBox({0, 0, 0}, Color::White());
    screenBox->material()->mainTexture = side->targetTexture->texture();
    Frames(1);
    Texture shot(1, 1);
    ASSERT_TRUE(RenderSystem::Get().Screenshot(shot));
    ASSERT_EQ(shot.width(), 320);
    EXPECT_EQ(At(shot, 160, 90), (Color32{0, 255, 0, 255}));
}

TEST_F(GlRender, SunLightsFacesTurnedTowardsIt) {
    Camera* cam = TextureCamera(32, 32);
    cam->orthographic = true;
    cam->orthographicSize = 1;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({0, 0, 0});  // shining along +z, from behind the camera
    sun->AddComponent<Light>()->color = Color::White();
    RenderSettings::Current().ambientLight = {0.2f, 0.2f, 0.2f, 1};
    NewBox({0, 0, 0}, Color::White(), 0, "Lit");
    Frames(1);
    Texture out(1, 1);
    cam->targetTexture->ReadPixels(out);
    EXPECT_EQ(At(out, 16, 16).r, 255);              // sun plus ambient, clamped
    sun->transform()->SetEulerAngles({0, 180, 0});  // shining at the camera: the face is in shade
    Frames(1);
    cam->targetTexture->ReadPixels(out);
    EXPECT_NEAR(At(out, 16, 16).r, 51, 2);  // ambient only
}

TEST_F(GlRender, FogFadesFarObjectsToTheFogColour) {
    Camera* cam = TextureCamera(16, 16);
    cam->fieldOfView = 10;
    RenderSettings& s = RenderSettings::Current();
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogStartDistance = 0;
    s.fogEndDistance = 10;
    s.fogColor = Color::Blue();
    NewBox({0, 0, 195}, Color::Red(), 0, "Unlit")->transform()->SetLocalScale({50, 50, 1});
    Frames(1);
    Texture out(1, 1);
    cam->targetTexture->ReadPixels(out);
    EXPECT_EQ(At(out, 8, 8), (Color32{0, 0, 255, 255}));
}

TEST_F(GlRender, UiQuadsDrawOverTheCamerasImage) {
    Camera* cam = NewCamera({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Black();
    UiDrawList::Frame().Add(ScreenQuad({10, 10}, {50, 30}, {1, 1, 0, 1}));
    Frames(1);
    Texture shot(1, 1);
    ASSERT_TRUE(RenderSystem::Get().Screenshot(shot));
    EXPECT_EQ(At(shot, 20, 20), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(At(shot, 60, 20), (Color32{0, 0, 0, 255}));
    EXPECT_TRUE(UiDrawList::Frame().quads().empty());
}

// A backdrop behind the world shows wherever a camera that clears only depth draws nothing.
TEST_F(GlRender, UiQuadsBehindTheWorldShowRoundWhatTheCameraDraws) {
    Camera* cam = NewCamera({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::Depth;
    cam->orthographic = true;
    cam->orthographicSize = 2;
    NewBox({0, 0, 0}, Color::Red(), 0, "Unlit");
    UiDrawList::Frame().AddBehind(ScreenQuad({0, 0}, {320, 180}, {0, 0, 1, 1}));
    Frames(1);
    Texture shot(1, 1);
    ASSERT_TRUE(RenderSystem::Get().Screenshot(shot));
    EXPECT_EQ(At(shot, 160, 90), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(shot, 10, 10), (Color32{0, 0, 255, 255}));
    EXPECT_TRUE(UiDrawList::Frame().behind().empty());
}

TEST_F(GlRender, ScreenshotIsAPngOfTheScreen) {
    Camera* cam = NewCamera({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Blue();
    Frames(1);
    const auto file = std::filesystem::temp_directory_path() / "tv-render-shot.png";
    std::string error;
    ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    Texture back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 320);
    EXPECT_EQ(back.height(), 180);
    EXPECT_EQ(At(back, 5, 5), (Color32{0, 0, 255, 255}));
    std::filesystem::remove(file);
    EXPECT_FALSE(RenderSystem::Get().SaveScreenshot("/nonexistent-folder/shot.png", error));
}

TEST_F(GlRender, MeshWithABadIndexIsSkippedWithAnError) {
    TextureCamera(8, 8);
    MeshRenderer* box = NewBox({0, 0, 0}, Color::Red());
    auto broken = std::make_shared<Mesh>();
    broken->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    broken->subMeshes = {{0, 1, 7}};
    broken->RecalculateBounds();
    box->mesh = broken;
    Log::Clear();
    Frames(1);
    EXPECT_TRUE(Log::Contains("not drawn"));
}

// A mesh that is not readable lets go of its data once uploaded, keeping its bounds and
// sub-meshes, and is drawn frame after frame as a readable one is; a readable one keeps its data.
TEST_F(GlRender, AMeshThatIsNotReadableIsDrawnAfterItsDataIsLetGo) {
    Camera* cam = TextureCamera(16, 16);
    cam->orthographic = true;
    cam->orthographicSize = 2;  // the unit box covers the middle four pixels
    for (const bool readable : {true, false}) {
        MeshRenderer* box = NewBox({0, 0, 0}, Color::Red());
        Mesh& mesh = *box->mesh;
        mesh.readable = readable;
        const Bounds bounds = mesh.bounds;
        Log::Clear();
        Texture out(1, 1);
        for (int frame = 0; frame < 3; ++frame) {
            Frames(1);
            cam->targetTexture->ReadPixels(out);
            EXPECT_EQ(At(out, 8, 8), (Color32{255, 0, 0, 255}))
                << "readable " << readable << ", frame " << frame;
        }
        EXPECT_EQ(mesh.positions.empty(), !readable);
        EXPECT_EQ(mesh.normals.empty() && mesh.uvs.empty() && mesh.colors.empty(), !readable);
        ASSERT_EQ(mesh.subMeshCount(), 1);
        EXPECT_EQ(mesh.subMeshes[0].empty(), !readable);
        EXPECT_EQ(mesh.bounds.center, bounds.center);
        EXPECT_EQ(mesh.bounds.extents, bounds.extents);
        EXPECT_FALSE(Log::Contains("not drawn"));
        Destroy(box->gameObject());
    }
}

// New data written into a mesh that let go of its own is uploaded and drawn, then let go again.
TEST_F(GlRender, AMeshThatLetGoOfItsDataDrawsNewDataWrittenIntoIt) {
    Camera* cam = TextureCamera(16, 16);
    cam->orthographic = true;
    cam->orthographicSize = 2;
    MeshRenderer* box = NewBox({0, 0, 0}, Color::Red());
    Mesh& mesh = *box->mesh;
    mesh.readable = false;
    Frames(1);
    ASSERT_TRUE(mesh.positions.empty());
    const auto fresh = MeshBuilders::Box({1, 1, 1});
    mesh.positions = fresh->positions;
    for (Vector3& p : mesh.positions) p.y += 1.5f;  // six pixels up the image
    mesh.normals = fresh->normals;
    mesh.subMeshes = fresh->subMeshes;
    mesh.RecalculateBounds();
    mesh.MarkChanged();
    Frames(1);
    Texture out(1, 1);
    cam->targetTexture->ReadPixels(out);
    EXPECT_EQ(At(out, 8, 8), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(out, 8, 14), (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(mesh.positions.empty());
}

TEST_F(GlRender, GpuCopiesOfDestroyedMeshesAreFreed) {
    TextureCamera(8, 8);
    MeshRenderer* box = NewBox({0, 0, 0}, Color::Red());
    Frames(1);
    EXPECT_EQ(gl->cachedMeshCount(), 1u);
    Destroy(box->gameObject());
    box = nullptr;
    Frames(2);
    EXPECT_EQ(gl->cachedMeshCount(), 0u);
}

TEST_F(GlRender, TheFrameCountsItsDrawsTrianglesStateChangesAndBytes) {
    TextureCamera(16, 16);
    MeshRenderer* first = NewBox({-1, 0, 0}, Color::Red());
    MeshRenderer* second = NewBox({1, 0, 0}, Color::Red());
    second->mesh = first->mesh;
    second->materials = first->materials;
    Frames(2);
    const RenderStats& stats = RenderSystem::Get().stats();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 24);
    // The second box changes nothing: the camera's pass, the program, blending, culling,
    // winding, texture and vertex array are set once, then the UI's pass.
    EXPECT_EQ(stats.stateChanges, 8);
    // One box mesh shared: 24 vertices of 28 bytes and 36 16-bit indices.
    EXPECT_EQ(stats.bufferBytes, 24 * 28 + 36 * 2);
    EXPECT_GT(stats.textureBytes, 16 * 16 * 8);
}

TEST_F(GlRender, SubMeshesWithBoundsOfTheirOwnAreCulledOneByOne) {
    TextureCamera(16, 16);
    MeshRenderer* box = NewBox({0, 0, 0}, Color::Red());
    // The box twice: once where the camera looks, once far behind it.
    Mesh& m = *box->mesh;
    const auto tris = m.subMeshes[0];
    m.subMeshes.push_back(tris);
    m.subMeshBounds = {m.bounds, {{0, 0, -100}, {1, 1, 1}}};
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().stats().triangles, 12);
    // The whole mesh's bounds: both drawn, in one draw, as their indices follow one another.
    m.subMeshBounds.clear();
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().stats().triangles, 24);
    EXPECT_EQ(RenderSystem::Get().stats().drawCalls, 1);
}

// A lit floor under a slab, seen from straight above; the sun shines down at 45 degrees towards
// +z, so the slab's shadow falls 3 m to one side of it: dark there (ambient light only), lit on
// the other side. With the player's shadows off, both sides are lit.
TEST_F(GlRender, TheSunCastsTheShadowOfASlabOnTheFloor) {
    Camera* cam = TopDownCamera();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({45, 0, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color::White();
    light->shadows = true;
    RenderSettings::Current().ambientLight = {0.2f, 0.2f, 0.2f, 1};
    NewBox({0, -0.5f, 0}, Color::White(), 0, "Lit")->transform()->SetLocalScale({20, 1, 20});
    NewBox({0, 3, 0}, Color::White(), 0, "Lit")->transform()->SetLocalScale({2, 0.2f, 2});
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        RenderSystem::shadowsEnabled = enabled;
        Frames(1);
        Texture out(1, 1, TextureFormat::RGB24);
        cam->targetTexture->ReadPixels(out);
        const int a = At(out, 32, 32 + 19).r, b = At(out, 32, 32 - 19).r;
        const int lit = std::lround(255 * (0.2f + std::sqrt(0.5f)));
        EXPECT_NEAR(std::max(a, b), lit, 3);
        EXPECT_NEAR(std::min(a, b), enabled ? 51 : lit, 3);
    }
    RenderSystem::shadowsEnabled = true;
}

// A spot light 4 m over a lit floor, pointing straight down with a 60 degree cone, no sun and
// no ambient light: a lit pool under it, dark beyond the cone; a point light lights all round.
TEST_F(GlRender, ASpotLightLightsAPoolOnTheFloorInItsCone) {
    Camera* cam = TopDownCamera();
    RenderSettings::Current().ambientLight = Color::Black();
    NewBox({0, -0.5f, 0}, Color::White(), 0, "Lit")->transform()->SetLocalScale({20, 1, 20});
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetPosition({0, 4, 0});
    lamp->transform()->SetEulerAngles({90, 0, 0});
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Spot;
    light->color = Color::White();
    light->range = 10;
    light->spotAngle = 60;
    Frames(1);
    Texture out(1, 1, TextureFormat::RGB24);
    cam->targetTexture->ReadPixels(out);
    // Under the lamp: (1 - 4 / 10)² of full light; the cone's edge lies 2.3 m out (15 pixels).
    EXPECT_NEAR(At(out, 32, 32).r, 92, 4);
    EXPECT_EQ(At(out, 32, 32 + 22).r, 0);
    EXPECT_EQ(At(out, 32 + 22, 32).r, 0);
    light->type = LightType::Point;
    Frames(1);
    cam->targetTexture->ReadPixels(out);
    EXPECT_GT(At(out, 32, 32 + 22).r, 10);
    // Not the sun: a scene with only this light has none.
    EXPECT_EQ(Light::Sun(), nullptr);
}

// The dome: the fog's colour at the horizon, the zenith's colour higher up; what is drawn
// stays in front of it.
TEST_F(GlRender, TheSkyDomeRunsFromTheHorizonUpBehindTheDrawnObjects) {
    Camera* cam = TextureCamera(64, 64);
    cam->clearFlags = CameraClearFlags::Skybox;
    RenderSettings& look = RenderSettings::Current();
    look.skyDome = true;
    look.skyColor = Color::Blue();
    look.fogColor = Color::Red();
    NewBox({0, 0, 0}, Color::Green())->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    Frames(1);
    Texture out(1, 1, TextureFormat::RGB24);
    cam->targetTexture->ReadPixels(out);
    EXPECT_EQ(At(out, 32, 32), (Color32{0, 255, 0, 255}));
    const Color32 horizon = At(out, 5, 32), high = At(out, 5, 62);
    EXPECT_GT(horizon.r, 200);
    EXPECT_LT(horizon.b, 60);
    EXPECT_GT(high.b, 150);
    EXPECT_LT(high.r, 100);
}

class GlTextures : public GlRender {
protected:
    void SetUp() override {
        GlRender::SetUp();
        camera = NewCamera({0, 0, -5}, {0, 0, 0});
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Black();
    }
    Camera* camera = nullptr;

    // Draws `texture` over the screen's bottom-left 40 × 20 pixels for a frame, tinted by `tint`,
    // and returns the pixel in its middle.
    Color32 DrawnThrough(const Texture& texture, const Color& tint = Color::White()) {
        UiQuad q = ScreenQuad({0, 0}, {40, 20}, tint);
        q.texture = &texture;
        UiDrawList::Frame().Add(q);
        Frames(1);
        Texture shot(1, 1);
        if (!RenderSystem::Get().Screenshot(shot)) return {};
        return At(shot, 20, 10);
    }
};

// One colour all over, without a mipmap chain.
std::shared_ptr<Texture> Plain(const Color& c, bool readable) {
    auto t = std::make_shared<Texture>(2, 2, TextureFormat::RGB24);
    t->readable = readable;
    t->mipmaps = false;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t;
}

TEST_F(GlTextures, ATextureNobodyReadsLetsItsPixelsGoOnceUploadedAndStaysDrawn) {
    for (const bool readable : {true, false}) {
        auto t = Plain(Color::Red(), readable);
        EXPECT_EQ(DrawnThrough(*t), (Color32{255, 0, 0, 255})) << readable;
        EXPECT_EQ(t->hasPixels(), readable);
        t->Apply();  // changed without new pixels: the drawn copy stays
        EXPECT_EQ(DrawnThrough(*t), (Color32{255, 0, 0, 255})) << readable;
        ASSERT_TRUE(t->SetPixels(std::vector<Color>(4, Color::Blue())));
        t->Apply();
        EXPECT_EQ(DrawnThrough(*t), (Color32{0, 0, 255, 255})) << readable;
        EXPECT_EQ(t->hasPixels(), readable);
    }
}

// Without pixels and never uploaded (a back end that came after the one that took them), a texture
// is drawn as it reads: clear.
TEST_F(GlTextures, ATextureWithoutPixelsIsDrawnClear) {
    auto t = Plain(Color::Red(), false);
    t->ReleasePixels();
    camera->backgroundColor = Color::Green();  // shows through
    EXPECT_EQ(DrawnThrough(*t), (Color32{0, 255, 0, 255}));
}

TEST_F(GlTextures, ACoverageTextureIsDrawnInTheTintWithItsAlpha) {
    Texture t(2, 2, TextureFormat::Alpha8);
    t.mipmaps = false;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) t.SetPixel(x, y, {0, 0, 0, 0.5f});
    t.Apply();
    const Color32 drawn = DrawnThrough(t, {1, 0.5f, 0, 1});
    EXPECT_NEAR(drawn.r, 128, 1);
    EXPECT_NEAR(drawn.g, 64, 1);
    EXPECT_EQ(drawn.b, 0);
}

// A render texture's image is on the GPU only; reading it back fills a texture that had let its
// pixels go.
TEST_F(GlTextures, ARenderTexturesImageHoldsNoCpuPixels) {
    Camera* cam = TextureCamera(16, 8);
    cam->backgroundColor = Color::Green();
    EXPECT_FALSE(cam->targetTexture->texture()->hasPixels());
    Frames(1);
    auto out = Plain(Color::Red(), false);
    EXPECT_EQ(DrawnThrough(*out), (Color32{255, 0, 0, 255}));
    cam->targetTexture->ReadPixels(*out);
    ASSERT_TRUE(out->hasPixels());
    ASSERT_EQ(out->width(), 16);
    EXPECT_EQ(At(*out, 3, 3), (Color32{0, 255, 0, 255}));
}

// Vertex colours go to the GPU a byte a channel: each channel in its place, rounded, and clamped
// to 0..1 as the drawn image would clamp it.
TEST_F(GlRender, VertexColoursArriveInTheirChannelsClampedAndRounded) {
    Camera* cam = TextureCamera(8, 8);
    cam->orthographic = true;
    cam->orthographicSize = 0.4f;  // the box fills the image
    Mesh& box = *NewBox({0, 0, 0}, Color::White())->mesh;
    const struct {
        Color color;
        Color32 drawn;
    } cases[] = {{{1, 0, 0, 1}, {255, 0, 0, 255}},
                 {{0, 0.25f, 1, 1}, {0, 64, 255, 255}},
                 {{2, -1, 0.75f, 1}, {255, 0, 191, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.color.r << " " << c.color.g << " " << c.color.b);
        box.colors.assign(box.positions.size(), c.color);
        box.MarkChanged();
        Frames(1);
        Texture out(1, 1, TextureFormat::RGB24);
        cam->targetTexture->ReadPixels(out);
        EXPECT_EQ(At(out, 4, 4), c.drawn);
    }
}

// Normals go to the GPU in 10 signed bits a component: the sun lights the top of a box as the
// normal given turns it, at the extremes of each component too, and a normal longer than 1 keeps
// its direction (clipping it component by component would turn it).
TEST_F(GlRender, PackedNormalsKeepTheirDirection) {
    Camera* cam = TopDownCamera();
    RenderSettings::Current().ambientLight = Color::Black();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->LookAt({0.6f, -0.8f, 0});
    sun->AddComponent<Light>()->color = Color::White();
    const Vector3 towardSun = -sun->transform()->forward();
    Mesh& box = *NewBox({0, 0, 0}, Color::White(), 0, "Lit")->mesh;
    const Vector3 normals[] = {{0, 1, 0},  {-1, 0, 0},       {0, -1, 0}, {1, 0, 0},
                               {0, 0, -1}, {-0.6f, 0.8f, 0}, {4, 3, 0},  {-6, 2, 0}};
    for (const Vector3& n : normals) {
        SCOPED_TRACE(testing::Message() << n.x << " " << n.y << " " << n.z);
        box.normals.assign(box.positions.size(), n);
        box.MarkChanged();
        Frames(1);
        Texture out(1, 1, TextureFormat::RGB24);
        cam->targetTexture->ReadPixels(out);
        const float lit = std::max(glm::dot(Normalized(n), towardSun), 0.f);
        EXPECT_NEAR(At(out, 32, 32).r, 255 * lit, 2);
    }
}

// Up to 65535 vertices a mesh takes 16-bit indices; beyond, 32-bit ones, and a triangle of its
// last vertices still draws where they are.
TEST_F(GlRender, AMeshChoosesItsIndexSizeByItsVertexCount) {
    Camera* cam = TextureCamera(8, 8);
    MeshRenderer* renderer = NewBox({0, 0, 0}, Color::White());
    const struct {
        uint32_t vertices;
        int indexBytes;
    } cases[] = {{65535, 2}, {65536, 4}, {70000, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertices);
        // All at the origin but the last three: a triangle round the middle of the image, both ways round.
        auto mesh = std::make_shared<Mesh>();
        mesh->positions.assign(c.vertices, Vector3{0, 0, 0});
        mesh->colors.assign(c.vertices, Color::Red());
        const uint32_t a = c.vertices - 3, b = a + 1, d = a + 2;
        mesh->positions[a] = {-2, -2, 0};
        mesh->positions[b] = {0, 2, 0};
        mesh->positions[d] = {2, -2, 0};
        mesh->subMeshes = {{a, b, d, d, b, a}};
        mesh->RecalculateBounds();
        renderer->mesh = mesh;
        Frames(1);
        EXPECT_EQ(RenderSystem::Get().stats().bufferBytes, c.vertices * 28LL + 6 * c.indexBytes);
        Texture out(1, 1, TextureFormat::RGB24);
        cam->targetTexture->ReadPixels(out);
        EXPECT_EQ(At(out, 4, 4), (Color32{255, 0, 0, 255}));
    }
}

}  // namespace
}  // namespace tv::test
