/*
 * Drives the texture painter with injected touches and checks the dabs it places, its undo record,
 * the bake and the save. A touch goes through the scene camera to a texture coordinate on the
 * car's body, and the dab lands at the matching place in a container that a separate canvas camera
 * looks at. The body to paint and the open state of the screen are static, so the fixture sets
 * them beside the painter's own fields. Frames have to pass between touches, since the painter
 * reads its input as they run.
 */
#include "game/paint/TexturePainter.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/character/HumanController.h"
#include "game/paint/BodyTextureFile.h"
#include "game/paint/PaintCar.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <cmath>

namespace tv::test {
namespace {

// A flat 4 m × 4 m body facing a camera 5 m in front of it: u runs with x, v with y, so a touch
// at the middle of the screen lands on (0.5, 0.5).
std::shared_ptr<Mesh> FacingQuad() {
    auto quad = std::make_shared<Mesh>();
    quad->positions = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
    quad->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad->subMeshes = {{0, 1, 2, 0, 2, 3}};
    // Comes after the positions, because the bounds are computed from them.
    quad->RecalculateBounds();
    return quad;
}

class TexturePainterTest : public GameTest {
protected:
    TexturePainterTest() {
        GameObject* eye = GameObject::Create("CarCamera");
        eye->transform()->SetPosition({0, 0, -5});
        camera = eye->AddComponent<Camera>();
        body = Body("Body");
        // The painter takes paint on this object alone; a hit on another body counts as a miss.
        HumanController::carBody_Obj = body;

        GameObject* space = GameObject::Create("PaintingSpace");
        // Dabs are placed relative to the container, so this offset of -100 must not show up in
        // the local positions the tests compare.
        space->transform()->SetPosition({0, -100, 0});
        auto* canvas = GameObject::Create("CanvasCamera", space->transform())->AddComponent<Camera>();
        canvas->orthographic = true;
        // Half a unit up and down makes the view one unit high, and the square target makes it one
        // unit wide. Texture coordinates from 0 to 1 therefore fill local positions from -0.5 to
        // 0.5.
        canvas->orthographicSize = 0.5f;
        canvas->targetTexture = std::make_shared<RenderTexture>(32, 32);
        container = GameObject::Create("BrushContainer", space->transform());
        GameObject* cursor = GameObject::Create("BrushCursor");
        cursor->AddComponent<SpriteRenderer>();

        painter = GameObject::Create("TexturePainter")->AddComponent<TexturePainter>();
        painter->sceneCamera = camera;
        painter->canvasCam = canvas;
        painter->canvasTexture = canvas->targetTexture;
        painter->brushContainer = container;
        painter->brushCursor = cursor;
        painter->baseMaterial = std::make_shared<Material>("Unlit");
        painter->maxOneClickTime = 0.1f;
        painter->brushColor = Color::White();
        TexturePainter::isPainting = true;
        Frames(1);
    }
    // A new body stands at the origin, so a second one coincides with the first unless one of them
    // is moved.
    GameObject* Body(const char* name) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<MeshCollider>()->SetSharedMesh(FacingQuad());
        return g;
    }
    // The screen point over the body's texture point (u, v).
    Vector2 Over(float u, float v) const {
        // Undoes the quad's mapping: 0 to 1 becomes -2 to 2, so (0.75, 0.25) is the world point
        // (1, -1, 0). It holds for a body that has not been moved.
        return Vector2(camera->WorldToScreenPoint({u * 4 - 2, v * 4 - 2, 0}));
    }
    void Tap(Vector2 at) {
        Input::InjectTouch(0, TouchPhase::Began, at);
        Frames(1);
        Input::InjectTouch(0, TouchPhase::Ended, at);
        Frames(2);
    }
    // Moves the finger in equal steps, one a frame; the last step has the factor 1 and lands
    // exactly on the end point. Without the cast the division would be between integers and the
    // finger would rest at the start until the last frame.
    void Hold(Vector2 from, Vector2 to, int frames) {
        Input::InjectTouch(0, TouchPhase::Began, from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            Input::InjectTouch(0, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / frames));
            Frames(1);
        }
        Input::InjectTouch(0, TouchPhase::Ended, to);
        Frames(2);
    }
    // The list keeps the dabs in the order they were placed, so 0 is the oldest. The index must
    // lie inside the list.
    SpriteRenderer* Dab(int i) const {
        return painter->brushList[static_cast<size_t>(i)]->GetComponent<SpriteRenderer>();
    }
    Camera* camera;
    GameObject *body, *container;
    TexturePainter* painter;
};

TEST_F(TexturePainterTest, ATapPlacesOneDabAtTheTouchedTextureCoordinates) {
    painter->brushRotation = 30;
    painter->brushSize = 2;
    painter->brushColor = {0.2f, 0.4f, 0.6f, 1};
    Tap(Over(0.75f, 0.25f));
    ASSERT_EQ(painter->brushSayisi, 1);
    ASSERT_EQ(container->transform()->childCount(), 1);
    const Transform* dab = container->transform()->GetChild(0);
    // The middle of the texture is the container's origin: 0.75 - 0.5 = 0.25 across and 0.25 - 0.5
    // = -0.25 up.
    EXPECT_NEAR(dab->localPosition().x, 0.25f, 1e-3f);
    EXPECT_NEAR(dab->localPosition().y, -0.25f, 1e-3f);
    EXPECT_EQ(dab->localScale(), Vector3(2));
    EXPECT_NEAR(dab->localEulerAngles().z, 30, 1e-3f);
    EXPECT_EQ(Dab(0)->color, Color(0.2f, 0.4f, 0.6f, 1));
    // The record holds two numbers for a stroke, the indices of its first and last dab. A tap is a
    // stroke of one dab, hence 0 and 0.
    EXPECT_EQ(painter->silmeAraligi, (std::vector<int>{0, 0}));
    EXPECT_EQ(dab->gameObject()->layer, TexturePainter::kPaintLayer);
}

TEST_F(TexturePainterTest, OnlyTheTouchedCarsBodyTakesPaint) {
    // Moved back 3 units, so a ray from the camera meets the other body first. Paint must not pass
    // through to the car's body behind it.
    body->transform()->SetPosition({0, 0, 3});  // behind another car's body
    Body("OtherBody");
    Tap(Over(0.5f, 0.5f));
    Hold({2, 2}, Over(0.5f, 0.5f), 20);  // starts off every body
    EXPECT_EQ(painter->brushSayisi, 0);
    EXPECT_TRUE(painter->silmeAraligi.empty());
}

TEST_F(TexturePainterTest, AHeldStrokeTurnsEachDabAlongItsWayButNotTheFirst) {
    // Neither 0 nor the 180 of the stroke's direction, so the first dab's angle tells which source
    // it came from. With no dab before it there is no direction to take.
    painter->brushRotation = 10;
    Hold(Over(0.2f, 0.5f), Over(0.8f, 0.5f), 30);
    // Also keeps size() - 2 below from wrapping round on a list that is too short.
    ASSERT_GT(painter->brushSayisi, 10);
    EXPECT_NEAR(painter->brushList.front()->transform()->localEulerAngles().z, 10, 1e-3f);
    // Moving towards +u, the one before lies at -x: atan2(0, negative) is 180 degrees. (The last
    // dab, placed as the finger lifts where it rested, lies on the one before it.)
    const size_t moving = painter->brushList.size() - 2;
    EXPECT_NEAR(painter->brushList[moving]->transform()->localEulerAngles().z, 180, 1e-2f);
    EXPECT_EQ(painter->silmeAraligi, (std::vector<int>{0, painter->brushSayisi - 1}));
}

TEST_F(TexturePainterTest, DecalsKeepTheirColoursAndFollowTheFlipsDabsNeverFlip) {
    Sprite star;
    star.texture = std::make_shared<Texture>(4, 4);
    // Both templates are flipped, so an unflipped dab proves that painting ignores the flag, not
    // that the flag was off.
    painter->decalEntity.flipX = painter->brushEntity.flipX = true;
    painter->brushColor = {1, 0, 0, 1};
    Tap(Over(0.3f, 0.3f));
    TexturePainter::mode = Painter_BrushMode::DECAL;
    // Comes after the flip was set: a change of sprite has to leave the template's flip as it was.
    painter->ChangeBrush(true, star);
    Tap(Over(0.6f, 0.6f));
    EXPECT_FALSE(Dab(0)->flipX);
    EXPECT_EQ(Dab(0)->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(Dab(1)->flipX);
    EXPECT_EQ(Dab(1)->color, Color::White());
    EXPECT_EQ(Dab(1)->sprite.texture, star.texture);
}

TEST_F(TexturePainterTest, UndoTakesBackStrokesOneAtATime) {
    Tap(Over(0.2f, 0.2f));
    Hold(Over(0.3f, 0.5f), Over(0.6f, 0.5f), 20);
    const int afterStroke = painter->brushSayisi;
    // A touch that misses the body must add no pair, or an undo would later be spent on nothing.
    Hold({2, 2}, {3, 3}, 5);  // off the body: no stroke at all
    Input::InjectTouch(0, TouchPhase::Began, Over(0.5f, 0.5f));
    Input::InjectTouch(1, TouchPhase::Began, Over(0.6f, 0.5f));
    Frames(3);
    Input::InjectTouch(0, TouchPhase::Ended, Over(0.5f, 0.5f));
    Input::InjectTouch(1, TouchPhase::Ended, Over(0.6f, 0.5f));
    Frames(2);
    EXPECT_EQ(painter->brushSayisi, afterStroke);
    // An odd count would mean a stroke was opened and not closed, and every pair after it would be
    // read out of step.
    EXPECT_EQ(painter->silmeAraligi.size() % 2, 0u);  // a second finger closes a stroke it meets

    // An empty stroke (the second finger came first) uses up one undo and removes nothing.
    while (painter->silmeAraligi.size() > 4) painter->RemoveLastBrushes();
    // Four numbers are left, the pairs of the tap and of the held stroke, and the dabs of both
    // still stand.
    EXPECT_EQ(painter->brushSayisi, afterStroke);
    painter->RemoveLastBrushes();
    // The counter falls at once, but a destroyed dab leaves its container only when a frame has
    // run.
    Frames(1);
    EXPECT_EQ(painter->brushSayisi, 1);
    EXPECT_EQ(container->transform()->childCount(), 1);
    painter->RemoveLastBrushes();
    // One call more than there are strokes: with an empty record it must do nothing.
    painter->RemoveLastBrushes();
    Frames(1);
    EXPECT_EQ(painter->brushSayisi, 0);
    EXPECT_EQ(container->transform()->childCount(), 0);
}

TEST_F(TexturePainterTest, TheSevenHundredFiftiethAttemptBakesAndPausesPlacementsForAFifthOfASecond) {
    // Two short of the limit of 750, so the two taps on the body reach it. This counter starts
    // again at each bake, while brushSayisi goes on counting the recorded dabs.
    painter->brushCounter = TexturePainter::MAX_BRUSH_COUNT - 2;
    Tap({2, 2});  // a miss counts as nothing: it never starts a stroke
    EXPECT_EQ(painter->brushCounter, TexturePainter::MAX_BRUSH_COUNT - 2);
    Tap(Over(0.5f, 0.5f));
    Tap(Over(0.4f, 0.5f));
    EXPECT_TRUE(painter->saving);
    EXPECT_EQ(painter->brushCounter, TexturePainter::MAX_BRUSH_COUNT);
    const auto before = painter->baseMaterial->mainTexture;
    Tap(Over(0.6f, 0.5f));  // ignored while saving
    EXPECT_EQ(painter->brushSayisi, 2);
    Frames(4);  // 0.1 s after the 750th
    EXPECT_EQ(painter->brushCounter, 0);
    // The bake gives the base material a new texture with the canvas's size, so the dabs are no
    // longer needed as objects.
    ASSERT_NE(painter->baseMaterial->mainTexture, before);
    EXPECT_EQ(painter->baseMaterial->mainTexture->width(), 32);
    EXPECT_EQ(painter->baseMaterial->mainTexture->format(), TextureFormat::RGB24);
    Frames(1);
    EXPECT_EQ(container->transform()->childCount(), 0);
    EXPECT_TRUE(painter->saving);
    // At 60 frames a second 0.2 s is twelve frames. About nine have passed since the limit was
    // reached, and six more take it beyond that.
    Frames(6);
    EXPECT_FALSE(painter->saving);
    // The baked strokes stay in the undo record.
    EXPECT_EQ(painter->brushSayisi, 2);
    painter->RemoveLastBrushes();
    // The dab's object went with the bake, so this undo must cope with an entry that has no object
    // left.
    EXPECT_EQ(painter->brushSayisi, 1);
}

// The save bakes, gives the body the painting and counts for the quest at once; the file is
// written off the main thread and its flag is set only once it is whole.
TEST_F(TexturePainterTest, ASaveFlagsTheCarsFileOnlyOnceItIsWhole) {
    GameObject* cloth = GameObject::Create("CamaroCloth");
    // The saved file is read back under this child's name, while the flag's key equals the
    // original texture's name.
    GameObject::Create("Camaro_withDoor", cloth->transform());
    HumanController::LookingCloth = cloth;
    auto original = std::make_shared<Texture>(4, 4, TextureFormat::RGB24);
    original->name = "Camaro_withDoor_Texture";
    PaintCar::originalTex = original;
    // No dab is placed here. The canvas reads back as its last clear colour, which serves as the
    // painting.
    painter->canvasTexture->SetLastClearColor({0.2f, 0.4f, 0.6f, 1});
    painter->SaveTexture();
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestPaintSaveCount), 1);
    // The original texture object is itself overwritten, from 4 to 32 pixels wide, so whatever
    // already uses it shows the painting.
    EXPECT_EQ(original->width(), 32);
    EXPECT_NEAR(original->GetPixel(3, 3).g, 0.4f, 0.01f);
    EXPECT_FALSE(Profile::GetBool("Camaro_withDoor_Texture"));
    // Waits for the write and runs what follows it, which sets the flag. A flag set any earlier
    // could point at a file that is half written.
    app_->data().FinishWrites(true);
    EXPECT_TRUE(Profile::GetBool("Camaro_withDoor_Texture"));
    Texture saved(1, 1);
    ASSERT_TRUE(BodyTextureFile::Read("Camaro_withDoor", saved));
    EXPECT_EQ(saved.format(), TextureFormat::RGB24);
    EXPECT_EQ(saved.width(), 32);
    // Compared byte for byte, so the file has to keep the pixels without loss.
    EXPECT_EQ(saved.data(), original->data());
}

TEST_F(TexturePainterTest, NothingIsPaintedWhileThePaintingScreenIsClosed) {
    TexturePainter::isPainting = false;
    Tap(Over(0.5f, 0.5f));
    EXPECT_EQ(painter->brushSayisi, 0);
    EXPECT_TRUE(TexturePainter::isUseableCameraOrbit);
}

TEST_F(TexturePainterTest, TheEntityTemplatesLoadByPath) {
    for (const char* path : {TexturePainter::kBrushEntity, TexturePainter::kDecalEntity}) {
        const auto prefab = Resources::Load<Prefab>(path);
        // Stops the test here, since the next line dereferences the prefab.
        ASSERT_TRUE(prefab) << path;
        GameObject* g = Instantiate(*prefab);
        EXPECT_TRUE(g->GetComponent<SpriteRenderer>());
        EXPECT_EQ(g->layer, TexturePainter::kPaintLayer);
    }
}

}  // namespace
}  // namespace tv::test
