/*
 * Tests the phone's photo gallery, from the shutter to the stored list, the files and the
 * thumbnails. TakePhoto starts a background write and returns; the photo enters the list, the
 * quest count and the grid when that write has ended well. The profile's list of numbers decides
 * which files are photos, and a rebuild brings list, pictures and slots back in line with the
 * files. Tests therefore finish the pending writes before they look at results, except where the
 * wait itself is tested.
 */
#include "game/phone/PhoneGallery.h"

#include "PhoneAppsFixture.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/phone/PhoneCamera.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <filesystem>
#include <future>
#include <vector>

namespace tv::test {
namespace {

class Photos : public GameTest {
protected:
    Photos() {
        phone = GameObject::Create("Phone");
        camera = phone->AddComponent<PhoneCamera>();
        camera->cameraTexture = std::make_shared<RenderTexture>(64, 36);
        // Stands in for a rendered view: a photo of this texture comes out in the clear colour,
        // which a test can look for.
        camera->cameraTexture->SetLastClearColor({0.2f, 0.4f, 0.6f, 1});
        gallery = phone->AddComponent<PhoneGallery>();
        gallery->camera = camera;
        cameraScreen = UiObject("Camera");
        galery = UiObject("Galery");
        selected = UiObject("SelectedPhoto");
        GameObject* grid = UiObject("Photos", galery);
        // One cell for each photo the gallery can hold, so the slot numbers run from 0 to
        // kMaxPhotos - 1.
        for (int i = 0; i < PhoneGallery::kMaxPhotos; ++i) {
            GameObject* cell = UiObject("PhotoButton (" + std::to_string(i) + ")", grid);
            gallery->photoButtons.emplace_back(cell->AddComponent<RawImage>());
            // The handler passes on the button that was clicked, and the gallery works out from it
            // which photo is meant.
            cell->AddComponent<Button>()->onClick.AddListener(
                [this](Button& b) { gallery->ShowSelectedPhoto(b); });
            // The delete button has to stay its cell's first child, since Delete below fetches it
            // by that position.
            UiObject("DeletePhoto", cell)->AddComponent<Button>()->onClick.AddListener([this](Button& b) {
                gallery->DeletePhoto(b);
            });
        }
        gallery->lastPhoto = UiObject("LastPhoto", cameraScreen)->AddComponent<RawImage>();
        gallery->selectedPhoto = UiObject("Photo", selected)->AddComponent<RawImage>();
        gallery->cameraScreen = cameraScreen;
        gallery->galeryScreen = galery;
        gallery->selectedScreen = selected;
        selected->SetActive(false);
        Frames(1);
    }
    // The thumbnails shown, in slot order.
    int Shown() const {
        int n = 0;
        // A shown cell adds 1 and a hidden one 0.
        for (const auto& b : gallery->photoButtons) n += b->gameObject()->activeSelf();
        return n;
    }
    // Takes a slot, not a photo number; the two part ways as soon as a photo has been deleted.
    Button& Delete(int slot) {
        return *gallery->photoButtons[slot]->transform()->GetChild(0)->gameObject()->GetComponent<Button>();
    }
    std::vector<int32_t> Stored() const { return Profile::GetIntArray(ProfileKeys::photoNumbers); }
    // Presses the shutter n times and lets the writes end, as the next frames would.
    void Take(int n = 1) {
        for (int i = 0; i < n; ++i) gallery->TakePhoto();
        // Waits for the writes and runs their follow-up, which lists the photos. Without it the
        // profile would still hold the old list.
        data().FinishWrites(true);
    }
    DataFolder& data() { return app_->data(); }

    GameObject *phone, *cameraScreen, *galery, *selected;
    PhoneCamera* camera;
    PhoneGallery* gallery;
};

TEST_F(Photos, TheFirstIsPhotoZeroAsARgbPngOfTheCameraAndCountsForTheQuest) {
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(gallery->lastPhoto->gameObject()->activeSelf());
    Take();
    EXPECT_EQ(Stored(), std::vector<int32_t>{0});
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestTakePhotoCount), 1);
    const auto png = data().Read("Photo0.png");
    ASSERT_TRUE(png);
    Texture read(1, 1);
    ASSERT_TRUE(read.LoadImage(*png));
    EXPECT_EQ(read.format(), TextureFormat::RGB24);
    EXPECT_EQ(read.width(), 64);
    EXPECT_EQ(read.height(), 36);
    // The tolerance covers the rounding of a colour to eight bits.
    EXPECT_NEAR(read.GetPixel(10, 10).b, 0.6f, 0.01f);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(gallery->lastPhoto->gameObject()->activeSelf());
    EXPECT_EQ(gallery->photos[0]->name, "Photo0");
    EXPECT_EQ(gallery->lastPhoto->texture, gallery->photos[0]);
}

TEST_F(Photos, DeletingTheMiddleLeavesAGapAndDeletingTheLastFreesItsNumber) {
    Take(3);
    Delete(1).Click();
    // The other photos keep their numbers and files; only the slots close up.
    EXPECT_EQ(Stored(), (std::vector<int32_t>{0, 2}));
    EXPECT_FALSE(data().Exists("Photo1.png"));
    EXPECT_EQ(Shown(), 2);
    Take();
    // The next number is one more than the last in the list, so the gap at 1 stays empty.
    EXPECT_EQ(Stored(), (std::vector<int32_t>{0, 2, 3}));
    // Slot 2 shows photo 3 here. With it gone the list ends at 2, so the next photo is number 3
    // again.
    Delete(2).Click();
    Take();
    EXPECT_EQ(Stored(), (std::vector<int32_t>{0, 2, 3}));
    // Three, one and one photos were taken; deleting does not lower the count.
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestTakePhotoCount), 5);
}

TEST_F(Photos, TheSeventhIsTakenAndTheEighthRefusedSilently) {
    // All seven presses come before any write is finished off, so the limit must count pending
    // photos as well.
    Take(7);
    EXPECT_EQ(Stored(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Shown(), 7);
    Take();
    EXPECT_EQ(Stored().size(), 7u);
    EXPECT_FALSE(data().Exists("Photo7.png"));
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestTakePhotoCount), 7);
}

TEST_F(Photos, APhotoThatCannotBeWrittenIsNotListedNorCounted) {
    std::filesystem::create_directory(data().PathOf("Photo0.png"));  // the file's place is taken
    Take();
    // The press alone earns nothing: the list and the quest wait for a write that succeeded.
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestTakePhotoCount), 0);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(Photos, AListedPhotoWithoutAReadableFileLeavesTheListAtTheRebuild) {
    Take(3);
    data().Delete("Photo0.png");
    const uint8_t junk[] = {1, 2, 3};
    // Not a PNG, so the file exists but cannot be decoded. Photo 0 has no file at all, and both
    // must leave the list.
    data().Write("Photo2.png", junk);
    gallery->GetPhotos();
    EXPECT_EQ(Stored(), std::vector<int32_t>{1});
    EXPECT_EQ(gallery->photos.size(), 1u);
    EXPECT_EQ(Shown(), 1);
    // The photo that is left moves up to the first slot but keeps its number and name.
    EXPECT_EQ(gallery->photoButtons[0]->texture->name, "Photo1");
}

TEST_F(Photos, TheLastPhotoOpensTheViewerInTheGalleryAndAThumbnailOpensItsOwn) {
    Take(2);
    GameObject* live = UiObject("PhotoCamera");
    // The live view is a separate object, so leaving the camera screen has to switch it off too.
    camera->liveView = live;
    gallery->LastPhotoFunction();
    EXPECT_FALSE(cameraScreen->activeSelf());
    EXPECT_FALSE(live->activeSelf());
    EXPECT_TRUE(galery->activeSelf());
    EXPECT_TRUE(selected->activeSelf());
    EXPECT_EQ(gallery->selectedPhoto->texture, gallery->photos[1]);
    // Closes just the viewer, so the gallery's thumbnails can be pressed next.
    gallery->CloseSelectedPhoto();
    EXPECT_FALSE(selected->activeSelf());
    gallery->photoButtons[0]->gameObject()->GetComponent<Button>()->Click();
    EXPECT_TRUE(selected->activeSelf());
    EXPECT_EQ(gallery->selectedPhoto->texture, gallery->photos[0]);
}

// The shutter's frame only starts the write: the photo is listed, counted and shown once its file
// is whole, and photos still being written count toward the seven and take the next numbers.
TEST_F(Photos, APhotoBeingWrittenIsListedOnlyOnceItsFileIsWhole) {
    Take(2);
    // Two listed and five pending make seven, which is why the sixth press is refused.
    for (int i = 0; i < 6; ++i) gallery->TakePhoto();  // five are taken, the sixth is the eighth photo
    EXPECT_EQ(Stored(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestTakePhotoCount), 2);
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(data().Exists("Photo6.png"));  // a look at the file waits for its write
    data().FinishWrites(true);
    EXPECT_EQ(Stored(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(data().Exists("Photo7.png"));
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestTakePhotoCount), 7);
    EXPECT_EQ(Shown(), 7);
    EXPECT_EQ(gallery->photos[6]->name, "Photo6");
}

// A rebuild keeps the pictures of unchanged files and reads again a file that was replaced.
TEST_F(Photos, ARebuildReadsAgainOnlyTheFilesThatChanged) {
    Take(2);
    // Holding both pictures keeps them alive, so a newly read one cannot take an old address and
    // pass for the same.
    const std::shared_ptr<Texture> first = gallery->photos[0], second = gallery->photos[1];
    // 8 pixels wide where the photos have 64, so the width tells which file was read.
    Texture other(8, 4, TextureFormat::RGB24);
    ASSERT_TRUE(data().Write("Photo1.png", other.EncodeToPNG()));
    gallery->GetPhotos();
    EXPECT_EQ(gallery->photos[0], first);
    EXPECT_NE(gallery->photos[1], second);
    EXPECT_EQ(gallery->photos[1]->width(), 8);
    EXPECT_EQ(gallery->photos[1]->name, "Photo1");
}

// A photo whose write ends after its gallery is gone leaves no file behind.
TEST_F(Photos, APhotoWrittenAfterItsGalleryWentLeavesNoFile) {
    std::promise<void> release;  // holds the writer, so the photo's write ends after the gallery went
    data().WriteInBackground(
        "Other.txt",
        [gate = release.get_future().share()] {
            // Blocks the writer until the promise is fulfilled, and the photo's write has to queue
            // behind this one.
            gate.wait();
            return std::vector<uint8_t>{1};
        },
        nullptr);
    gallery->TakePhoto();
    Destroy(gallery);
    // Lets the gallery's destruction take effect while the photo's write is still held back.
    Frames(1);
    // Has to come after the gallery is gone, or the photo could finish normally, and before
    // FinishWrites, which would otherwise wait for a blocked writer without end.
    release.set_value();
    data().FinishWrites(true);
    EXPECT_FALSE(data().Exists("Photo0.png"));
    EXPECT_TRUE(Stored().empty());
}

}  // namespace
}  // namespace tv::test
