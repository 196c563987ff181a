/*
 * Tests the painting screen's controller on plain game objects: the switch between cameras, the
 * gold it charges and pays, the stepping through brushes and decals, and the swap of a body's
 * texture. The fixture gives a PaintCar two cameras and a car, and a test that paints adds a
 * TexturePainter of its own. PaintCar's methods are called directly instead of through touches.
 * Results are read from the objects, from the stored profile and from static members of PaintCar
 * and TexturePainter, which belong to no single object.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "game/paint/PaintCar.h"
#include "game/paint/TexturePainter.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

namespace tv::test {
namespace {

class PaintCarTest : public GameTest {
protected:
    PaintCarTest() {
        auto* screen = GameObject::Create("PaintScreen");
        paint = screen->AddComponent<PaintCar>();
        pivot = GameObject::Create("CarCameraPivot");
        main = GameObject::Create("Main Camera");
        paint->CarCameraPivot = pivot;
        paint->MainCamera = main;
        // Starts inactive, so a test that finds the rig active knows ChangeCamera did it.
        pivot->SetActive(false);
        car = GameObject::Create("Camaro_withDoor");
        // A place off the origin, so a rig that was never moved cannot match it by chance.
        car->transform()->SetPosition({4, 0, -2});
    }
    PaintCar* paint;
    GameObject *pivot, *main, *car;
};

TEST_F(PaintCarTest, ViewingACarMovesTheRigThereAndHidesTheGarageCamera) {
    paint->ChangeCamera(false, car);
    EXPECT_TRUE(pivot->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    EXPECT_EQ(pivot->transform()->position(), Vector3(4, 0, -2));

    paint->ChangeCamera(true, car);
    EXPECT_FALSE(pivot->activeSelf());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_EQ(pivot->transform()->position(), Vector3(4, 0, -2));  // the way back leaves the rig
}

TEST_F(PaintCarTest, MissingCamerasAreLeftAlone) {
    paint->MainCamera = nullptr;
    // The two cameras go missing in different ways: one field is null, the other still refers to
    // an object that gets destroyed. ChangeCamera has to cope with both.
    Destroy(pivot);
    Frames(1);
    paint->ChangeCamera(false, car);
    // The way back is given no car, so it must not ask for the car's position.
    paint->ChangeCamera(true, nullptr);
    EXPECT_TRUE(main->activeSelf());
}

TEST_F(PaintCarTest, TheGoldControlChargesThePaintingFeeAndPaysTheVideo) {
    paint->PMoney_Text = GameObject::Create("PMoney_Text")->AddComponent<Text>();
    struct Case {
        const char* request;
        int before;
        bool multiply;
        bool done;
        int after;
    };
    // "Azalt" takes 100 and needs that much: 100 leaves 0, 99 is refused. "Arttir" adds 100, or
    // 300 with the multiply flag, so 7 becomes 107 or 307. Near the top it stops at the largest
    // int: 2147483600 + 100 would pass it by 53.
    for (const Case c : {Case{"Azalt", 100, false, true, 0}, Case{"Azalt", 99, false, false, 99},
                         Case{"Azalt", 5000, false, true, 4900}, Case{"Arttir", 7, false, true, 107},
                         Case{"Arttir", 7, true, true, 307}, Case{"Guncelle", 42, false, false, 42},
                         Case{"Arttir", 2147483600, false, true, 2147483647}}) {
        Profile::SetInt(ProfileKeys::PMoney, c.before);
        Profile::SetBool(ProfileKeys::VideoADS_RewardMultiply, c.multiply);
        EXPECT_EQ(paint->PMoneyControl(c.request), c.done) << c.request << " " << c.before;
        EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), c.after) << c.request << " " << c.before;
        // The text follows the stored gold after a refusal too: the second case must show 99
        // although the first left 0 there.
        EXPECT_EQ(paint->PMoney_Text->text, std::to_string(c.after));
    }
}

TEST_F(PaintCarTest, TheArrowsWrapRoundAndTheModeSwitchStepsItsOwnList) {
    auto* painter = GameObject::Create("TexturePainter")->AddComponent<TexturePainter>();
    paint->texturePainter = painter;
    // The two lists differ in length, so wrapping with the wrong one shows: stepping back from 0
    // gives 2 among three brushes but would give 3 among four decals.
    for (int i = 0; i < 3; ++i) paint->brushes.push_back({std::make_shared<Texture>(1, 1), {}, {}, 100});
    for (int i = 0; i < 4; ++i) paint->decals.push_back({std::make_shared<Texture>(1, 1), {}, {}, 100});
    paint->ResetBrushes();
    paint->ChangeBrush(false);
    EXPECT_EQ(paint->selectBrush, 2);
    EXPECT_EQ(painter->brushEntity.sprite.texture, paint->brushes[2].texture);
    paint->ChangeBrush(true);
    EXPECT_EQ(paint->selectBrush, 0);
    paint->ChangeMode();  // into DECAL: the next decal
    EXPECT_EQ(paint->selectDecal, 1);
    EXPECT_EQ(TexturePainter::mode, Painter_BrushMode::DECAL);
    EXPECT_EQ(painter->decalEntity.sprite.texture, paint->decals[1].texture);
    EXPECT_EQ(painter->cursorDecal.texture, paint->decals[1].texture);
    paint->ChangeMode();  // into PAINT: the previous brush
    EXPECT_EQ(paint->selectBrush, 2);
    EXPECT_EQ(paint->selectDecal, 1);
    EXPECT_EQ(TexturePainter::mode, Painter_BrushMode::PAINT);
}

TEST_F(PaintCarTest, ClosingWithoutSavingGivesTheBodyItsTextureBackEvenAfterABake) {
    auto* painter = GameObject::Create("TexturePainter")->AddComponent<TexturePainter>();
    painter->baseMaterial = std::make_shared<Material>("Unlit");
    painter->canvasTexture = std::make_shared<RenderTexture>(8, 8);
    paint->texturePainter = painter;
    paint->paintTex = painter->canvasTexture;
    Material body("Lit");
    auto plain = std::make_shared<Texture>(8, 8, TextureFormat::RGB24);
    body.mainTexture = plain;

    // Entering swaps two textures: the body shows the canvas, and the body's own texture becomes
    // the base the painting is built on.
    paint->EnterPaintingCar(&body, car);
    EXPECT_TRUE(TexturePainter::isPainting);
    EXPECT_EQ(body.mainTexture, paint->paintTex->texture());
    EXPECT_EQ(painter->baseMaterial->mainTexture, plain);
    // Loading replaces the base material's texture, so the original can no longer be recovered
    // from there and has to come from originalTex.
    painter->LoadTexture();
    EXPECT_NE(painter->baseMaterial->mainTexture, plain);
    // The body wears the canvas texture by now. Storing that as the original would lose the plain
    // one for good.
    paint->EnterPaintingCar(&body, car);  // open again: the first original stays
    EXPECT_EQ(PaintCar::originalTex.get(), plain);

    paint->ExitPaintingCar(&body, car);
    EXPECT_FALSE(TexturePainter::isPainting);
    EXPECT_EQ(body.mainTexture, plain);
    EXPECT_TRUE(main->activeSelf());
}

}  // namespace
}  // namespace tv::test
