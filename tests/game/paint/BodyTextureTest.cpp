// The body texture file's one reader and writer, and the loaders that use it.
#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/paint/BodyTexture.h"
#include "game/paint/BodyTextureFile.h"
#include "game/paint/GetSavedTextures.h"
#include "game/profile/Profile.h"

#include <optional>
#include <string>

namespace tv::test {
namespace {

// Both helpers work by car name: Put saves a one-colour texture for a car, and BodyOf builds the
// object that is to pick it up.
class BodyTextureTest : public GameTest {
protected:
    void Put(const std::string& car, int width, int height, Color c) {
        Texture t(width, height, TextureFormat::RGB24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) t.SetPixel(x, y, c);
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_TRUE(BodyTextureFile::Write(car, t));
    }
    // A car object with its "Body" (or a body named otherwise one level further down).
    MeshRenderer* BodyOf(const std::string& car, const char* bodyName = "Body") {
        GameObject* root = GameObject::Create(car);
        Transform* parent = root->transform();
        // The extra level makes the body's parent differ from the car's root, so the car's name
        // has to be taken from further up.
        if (std::string(bodyName) != "Body") parent = GameObject::Create("Shell", parent)->transform();
        auto* r = GameObject::Create(bodyName, parent)->AddComponent<MeshRenderer>();
        // Each body gets a material of its own, so a texture set on one cannot turn up on another.
        r->SetMaterial(std::make_shared<Material>("Lit"));
        return r;
    }
};

TEST_F(BodyTextureTest, ReadingRefusesMissingMalformedAndOversizedFilesAndLeavesTheTextureAlone) {
    // Writing accepts a texture one pixel too wide; the size limit is applied on reading. The next
    // line saves one of exactly the largest side, which must still be read.
    Put("Wide_withDoor", BodyTextureFile::kMaxSide + 1, 1, Color::White());
    Put("Edge_withDoor", BodyTextureFile::kMaxSide, 1, Color{1, 0, 0, 1});
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // The name has to match the one the reader builds from the car. Otherwise this case would fail
    // as a missing file and the broken content would go untested.
    app_->data().Write("Junk_withDoor_Texture.png", junk);
    struct Case {
        const char* car;
        bool read;
    };
    for (const Case c : {Case{"Missing_withDoor", false}, Case{"Junk_withDoor", false},
                         Case{"Wide_withDoor", false}, Case{"Edge_withDoor", true}}) {
        Texture t(8, 8, TextureFormat::RGB24);
        EXPECT_EQ(BodyTextureFile::Read(c.car, t), c.read) << c.car;
        // The width tells whether the texture was touched: a successful read resizes it, a refused
        // one leaves it at 8.
        EXPECT_EQ(t.width(), c.read ? BodyTextureFile::kMaxSide : 8) << c.car;
    }
}

TEST_F(BodyTextureTest, ABodyShowsItsCarsSavedTexture) {
    Put("Camaro_withDoor", 16, 16, Color{0, 1, 0, 1});
    struct Case {
        const char* car;
        const char* body;
        bool shown;
    };
    // "(Clone)" must be cut from the name before the file is looked up. The Veyron has no file,
    // and its material must stay without a texture.
    for (const Case c : {Case{"Camaro_withDoor", "Body", true}, Case{"Camaro_withDoor(Clone)", "Body", true},
                         Case{"Camaro_withDoor", "Paint", true}, Case{"Veyron_withDoor", "Body", false}}) {
        MeshRenderer* r = BodyOf(c.car, c.body);
        r->gameObject()->AddComponent<BodyTexture>();
        Frames(1);
        const auto& shown = r->material()->mainTexture;
        ASSERT_EQ(shown != nullptr, c.shown) << c.car << " " << c.body;
        if (c.shown) {
            EXPECT_EQ(shown->GetPixel(3, 3), Color(0, 1, 0, 1));
        }
    }
}

TEST_F(BodyTextureTest, SavedTexturesLoadOnlyWhereTheirFlagIsSet) {
    Put("i8_withDoor", 4, 4, Color{0, 0, 1, 1});
    Put("S600_withDoor", 4, 4, Color{0, 0, 1, 1});
    // Both files exist but only this flag is set. Its key equals the texture's name, and the
    // widths 4 and 2 tell a loaded texture from an untouched one.
    Profile::SetBool("i8_withDoor_Texture", true);
    auto* saved = GameObject::Create("Garage")->AddComponent<GetSavedTextures>();
    saved->CarTexture1 = std::make_shared<Texture>(2, 2);
    saved->CarTexture1->name = "i8_withDoor_Texture";
    saved->CarTexture2 = std::make_shared<Texture>(2, 2);
    saved->CarTexture2->name = "S600_withDoor_Texture";
    Frames(1);
    EXPECT_EQ(saved->CarTexture1->width(), 4);
    EXPECT_EQ(saved->CarTexture2->width(), 2);
}

TEST_F(BodyTextureTest, ATextureWhosePixelsWereReleasedIsNotWrittenAndTheFileIsLeftAlone) {
    Put("Golf_withDoor", 4, 4, Color{1, 0, 0, 1});
    const auto before = app_->data().Read(BodyTextureFile::Name("Golf_withDoor"));
    // Without this, two failed reads would compare equal at the end and the test would pass with
    // no file at all.
    ASSERT_TRUE(before);
    Texture t(4, 4, TextureFormat::RGB24);
    t.readable = false;
    t.ReleasePixels();  // as after an upload
    ASSERT_FALSE(t.hasPixels());
    EXPECT_FALSE(BodyTextureFile::Write("Golf_withDoor", t));
    // Optional, so that a callback that never came differs from one that reported false.
    std::optional<bool> result;
    BodyTextureFile::WriteInBackground("Golf_withDoor", t, [&](bool ok) { result = ok; });
    // The result may be read only after this has waited for the background writes and delivered
    // their callbacks.
    app_->data().FinishWrites(true);
    EXPECT_EQ(result, false);
    EXPECT_EQ(app_->data().Read(BodyTextureFile::Name("Golf_withDoor")), before);
}

}  // namespace
}  // namespace tv::test
