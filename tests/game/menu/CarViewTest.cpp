/*
 * Checks what the menu does to a covered car when the player looks at it and closes the view: the
 * cover, the lock marker, the buttons and the body texture kept as a PNG in the data folder. A
 * test places the walker with WalkTo, calls LookCar and CloseCar on the menu, then reads back
 * scene objects, profile keys and files. WalkTo has to come first, because LookCar takes no
 * argument and works on the car held in HumanController's static fields.
 */
#include "GarageFixture.h"

#include "engine/platform/DataFolder.h"
#include "engine/render/Texture.h"
#include "game/profile/ProfileKeys.h"

namespace tv::test {
namespace {

class CarView : public Garage {
protected:
    // The cars exist before the first frame runs, so the menu and shop start with them already in
    // the scene.
    CarView() {
        camaro = Car("Camaro_withDoor");
        sahin = Car("Sahin_withDoor");
        Frames(1);
    }
    DataFolder& data() { return app_->data(); }
    // The colour of a PNG in the data folder, read at one pixel.
    Color FileColor(const std::string& file) {
        // The pixel position is worked out after loading, so one helper serves a 1024 pixel file
        // and a 4 by 4 one. A file that is absent or cannot be decoded gives Color::Clear, which
        // shows up as a wrong colour in the caller's comparison.
        Texture t(1, 1, TextureFormat::RGB24);
        auto bytes = data().Read(file);
        if (!bytes || !t.LoadImage(*bytes)) return Color::Clear();
        return t.GetPixel(t.width() / 2, t.height() / 2);
    }
    static Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }
    // One step of an 8-bit channel is 1/255, about 0.0039, so a tolerance of 0.001 forgives float
    // rounding but still tells neighbouring values apart. Alpha is not compared.
    static void ExpectNear(const Color& a, const Color& b) {
        EXPECT_NEAR(a.r, b.r, 1e-3);
        EXPECT_NEAR(a.g, b.g, 1e-3);
        EXPECT_NEAR(a.b, b.b, 1e-3);
    }

    // These point to the covers, not to the cars: Car returns the cloth, and the car is its first
    // child.
    GameObject* camaro = nullptr;
    GameObject* sahin = nullptr;
};

TEST_F(CarView, LookingUncoversTheCarAndShowsTheBuyButtonsForACarNotOwned) {
    WalkTo(camaro);
    menu->LookCar();
    EXPECT_FALSE(Covered(camaro));
    // Covered is already false when just one of its three conditions fails, so the car itself is
    // checked separately.
    EXPECT_TRUE(camaro->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(GameObject::FindAny("CamaroLock")->activeSelf());
    // The select button belongs to the hidden ones because the fresh profile does not own this
    // car.
    for (auto* hidden :
         {&menu->joystick, &menu->jump, &menu->phone, &menu->lookCarButton, &menu->selectCarButton})
        EXPECT_FALSE((*hidden)->activeSelf());
    for (auto* shown : {&menu->paintButton, &menu->closeCarButton, &menu->buyCarButton, &menu->carValueObj})
        EXPECT_TRUE((*shown)->activeSelf());
    EXPECT_FALSE(Menu::Player_Obj->get()->activeSelf());

    menu->CloseCar();
    EXPECT_TRUE(Covered(camaro));
    EXPECT_TRUE(GameObject::FindAny("CamaroLock")->activeSelf());
    // Closing clears the buttons of both cases, owned and not owned, before the walking controls
    // come back.
    for (auto* hidden : {&menu->selectCarButton, &menu->paintButton, &menu->closeCarButton,
                         &menu->buyCarButton, &menu->carValueObj, &menu->scenesPanel})
        EXPECT_FALSE((*hidden)->activeSelf());
    for (auto* shown : {&menu->joystick, &menu->jump, &menu->phone, &menu->lookCarButton})
        EXPECT_TRUE((*shown)->activeSelf());
    EXPECT_TRUE(Menu::Player_Obj->get()->activeSelf());
}

TEST_F(CarView, AnOwnedCarOffersSelectAndABuyRefreshesTheButtons) {
    Profile::SetInt("PMoney", 1500);
    WalkTo(sahin);
    menu->LookCar();
    EXPECT_TRUE(menu->buyCarButton->activeSelf());
    // The purchase happens while the view stays open, so the buttons shown for an unowned car have
    // to be switched without another LookCar.
    shop->Buy();
    menu->BuyCar_activeButtons();
    EXPECT_TRUE(menu->selectCarButton->activeSelf());
    EXPECT_FALSE(menu->buyCarButton->activeSelf());
    EXPECT_FALSE(menu->carValueObj->activeSelf());
}

// Exactly one car is uncovered: the looked-at one while the view is open, the remembered one
// (the garage's selected car, uncovered at start) otherwise.
TEST_F(CarView, TheRememberedCarIsCoveredWhileAnotherIsLookedAt) {
    // Puts the Camaro by hand into the state of the remembered car. Renderer and collider are
    // switched off one by one, since deactivating the whole cloth would also hide the car, which
    // is its child.
    camaro->GetComponent<Renderer>()->SetEnabled(false);
    camaro->GetComponent<Collider>()->SetEnabled(false);
    camaro->transform()->GetChild(0)->gameObject()->SetActive(true);
    GameObject::FindAny("CamaroLock")->SetActive(false);
    HumanController::lastEnterCarCloth_Obj = camaro;
    HumanController::lastEnterCarLock_Obj = GameObject::FindAny("CamaroLock");

    WalkTo(sahin);
    menu->LookCar();
    EXPECT_TRUE(Covered(camaro));
    EXPECT_TRUE(GameObject::FindAny("CamaroLock")->activeSelf());
    EXPECT_FALSE(Covered(sahin));
    menu->CloseCar();
    EXPECT_FALSE(Covered(camaro));
    EXPECT_FALSE(GameObject::FindAny("CamaroLock")->activeSelf());
    EXPECT_TRUE(Covered(sahin));

    WalkTo(camaro);  // walking into the remembered car's own body
    menu->LookCar();
    // Here the looked-at car and the remembered car are the same. Covering the remembered one must
    // not undo the uncovering of the looked-at one.
    EXPECT_FALSE(Covered(camaro));
    EXPECT_FALSE(GameObject::FindAny("CamaroLock")->activeSelf());
}

TEST_F(CarView, ANeverPaintedCarGetsItsPlainTextureWrittenOnce) {
    WalkTo(camaro);
    menu->LookCar();
    EXPECT_TRUE(Profile::GetBool("Camaro_withDoor_Texture"));
    ASSERT_TRUE(data().Exists("Camaro_withDoor_Texture.png"));
    ExpectNear(FileColor("Camaro_withDoor_Texture.png"), Rgb(255, 224, 53));
    // Kept to compare identity later: after the second look the material must still hold this very
    // texture object.
    const auto tex = BodyMaterial(camaro)->mainTexture;
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 1024);
    EXPECT_EQ(tex->height(), 1024);
    EXPECT_EQ(tex->format(), TextureFormat::RGB24);
    // Column 1023 is the last one of a 1024 wide texture, so the fill is checked at a corner here,
    // while FileColor looks at the middle.
    ExpectNear(tex->GetPixel(1023, 0), Rgb(255, 224, 53));

    // A mark in the file shows whether it is written again.
    Texture painted(4, 4, TextureFormat::RGB24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) painted.SetPixel(x, y, Rgb(1, 2, 3));
    data().Write("Camaro_withDoor_Texture.png", painted.EncodeToPNG());
    menu->CloseCar();
    menu->LookCar();
    // The texture in memory and the file now differ in colour. A reload would replace the object
    // compared here, and a second write would bring the plain colour back into the file.
    EXPECT_EQ(BodyMaterial(camaro)->mainTexture, tex);
    ExpectNear(FileColor("Camaro_withDoor_Texture.png"), Rgb(1, 2, 3));
}

TEST_F(CarView, APaintedCarWithoutATextureLoadsItsFile) {
    Texture painted(8, 8, TextureFormat::RGB24);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) painted.SetPixel(x, y, Rgb(10, 20, 30));
    data().Write("Sahin_withDoor_Texture.png", painted.EncodeToPNG());
    // Flag and file are in place but the body material has no texture yet, so the file is the only
    // source of the painted colour.
    Profile::SetBool("Sahin_withDoor_Texture", true);
    WalkTo(sahin);
    menu->LookCar();
    const auto tex = BodyMaterial(sahin)->mainTexture;
    ASSERT_TRUE(tex);
    // A width of 8 proves that the file was used, since the plain texture made for an unpainted
    // car is 1024 wide.
    EXPECT_EQ(tex->width(), 8);
    ExpectNear(tex->GetPixel(3, 3), Rgb(10, 20, 30));
}

// The flag says the file was written but it is gone or damaged: the body starts over with its
// plain colour and the file is written again.
TEST_F(CarView, AMissingOrDamagedTextureFileIsMadeAgain) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;  // empty: no file
    };
    // The damaged file begins with the first four bytes of the PNG signature and then breaks off,
    // so it exists but cannot be decoded.
    const Case cases[] = {{"missing", {}}, {"damaged", {0x89, 'P', 'N', 'G', 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data().Delete("Sahin_withDoor_Texture.png");
        if (!c.file.empty()) data().Write("Sahin_withDoor_Texture.png", c.file);
        Profile::SetBool("Sahin_withDoor_Texture", true);
        // A texture left on the body by the previous round would be kept as it is, and the file
        // would not be looked at.
        BodyMaterial(sahin)->mainTexture.reset();
        WalkTo(sahin);
        menu->LookCar();
        ASSERT_TRUE(BodyMaterial(sahin)->mainTexture);
        ExpectNear(BodyMaterial(sahin)->mainTexture->GetPixel(5, 5), Rgb(208, 57, 57));
        ExpectNear(FileColor("Sahin_withDoor_Texture.png"), Rgb(208, 57, 57));
        EXPECT_TRUE(Log::Contains("Sahin_withDoor_Texture.png is missing or unreadable"));
        menu->CloseCar();
    }
}

TEST_F(CarView, ACarOutsideTheColourTableKeepsTheLastColour) {
    // Looking at the Sahin first makes its red the last colour used, which the car without an
    // entry then takes over.
    WalkTo(sahin);
    menu->LookCar();
    menu->CloseCar();
    // The name keeps the usual ending because CarNameBase cuts nine characters off whatever it
    // gets.
    GameObject* odd = Car("Tractor_withDoor");
    WalkTo(odd);
    menu->LookCar();
    ExpectNear(BodyMaterial(odd)->mainTexture->GetPixel(0, 0), Rgb(208, 57, 57));
}

}  // namespace
}  // namespace tv::test
