/*
 * Keeps two parallel lists, photo numbers and their textures, in step with the PNG files in the
 * data folder. TakePhoto captures a picture and hands it to a background write, whose completion
 * reaches Taken; that lists the number and rebuilds the gallery. GetPhotos is the single place
 * where thumbnails are refreshed and dead entries dropped, so start-up, a finished write and a
 * deletion all end there. Indices from the buttons are sibling positions and refer to both lists
 * alike.
 */
#include "game/phone/PhoneGallery.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/phone/PhoneCamera.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>
#include <system_error>

namespace {

tv::DataFolder& Folder() { return tv::App::Current()->data(); }

void SetShown(tv::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void PhoneGallery::Start() {
    photoNumbers = Profile::GetIntArray(ProfileKeys::photoNumbers);
    // The new entries are null textures, which makes GetPhotos load each of them from its file.
    photos.resize(photoNumbers.size());
    GetPhotos();
}

void PhoneGallery::Store() const { Profile::SetIntArray(ProfileKeys::photoNumbers, photoNumbers); }

void PhoneGallery::TakePhoto() {
    // Writes still under way use up room too: with five photos listed and two being written, the
    // total is 7 and the press does nothing.
    if (static_cast<int>(photoNumbers.size() + taking_.size()) >= kMaxPhotos || !camera) return;
    // The next number follows the latest pending one, or else the last listed one. A list of 0, 1,
    // 4 gives 5, and a second press during that write gives 6; gaps left by deletions are not
    // filled.
    const int32_t last = !taking_.empty() ? taking_.back() : photoNumbers.empty() ? -1 : photoNumbers.back();
    const int32_t number = last + 1;
    std::shared_ptr<tv::Texture> picture = camera->Capture();
    if (!picture) return;
    // Reserved before the write starts, so that a further press already counts this photo and gets
    // another number.
    taking_.push_back(number);
    camera->Shutter();
    // Both callbacks hold the picture by shared pointer, which keeps it alive for the encoding and
    // for Taken. The gallery is held through a Ref and looked up at the end, because it can be
    // gone by then.
    Folder().WriteInBackground(
        FileName(number), [picture] { return picture->EncodeToPNG(); },
        [self = tv::Ref<PhoneGallery>(this), number, picture](bool ok) {
            if (PhoneGallery* gallery = self.get())
                gallery->Taken(number, picture, ok);
            else if (ok)
                Folder().Delete(FileName(number));  // nobody lists it any more
        });
}

void PhoneGallery::Taken(int32_t number, std::shared_ptr<tv::Texture> picture, bool ok) {
    // Done for success and failure alike, so a failed write gives its place back.
    std::erase(taking_, number);
    if (!ok) {
        tv::Log::Warn("The photo {} could not be saved", number);
        return;
    }
    photoNumbers.push_back(number);
    {
        // The inner scope ends the transaction before the slower work of rebuilding the gallery.
        Profile::Transaction tx;
        Store();
        Profile::AddInt(ProfileKeys::QuestTakePhotoCount, 1);
    }
    picture->name = "Photo" + std::to_string(number);
    photos.push_back(std::move(picture));
    // With the stamp recorded, GetPhotos below recognises the file and keeps the picture in
    // memory; without it, the file would be read and decoded again.
    if (const auto stamp = Stamp(number)) loadedFrom_[number] = *stamp;
    GetPhotos();
}

std::optional<PhoneGallery::FileStamp> PhoneGallery::Stamp(int32_t number) {
    const std::filesystem::path path = Folder().PathOf(FileName(number));
    // The error_code overloads report a missing file here instead of throwing.
    std::error_code sizeError, timeError;
    const uintmax_t size = std::filesystem::file_size(path, sizeError);
    const auto time = std::filesystem::last_write_time(path, timeError);
    if (sizeError || timeError) return std::nullopt;
    return FileStamp{size, time};
}

void PhoneGallery::GetPhotos() {
    for (const auto& b : photoButtons) SetShown(b.get(), false);
    photos.resize(std::max(photos.size(), photoNumbers.size()));
    // Both lists are compacted in place: `kept` is the next slot to write and never passes `i`. If
    // the file of 4 is gone, 3, 4, 5 becomes 3, 5.
    size_t kept = 0;
    for (size_t i = 0; i < photoNumbers.size(); ++i) {
        const int32_t number = photoNumbers[i];
        const auto stamp = Stamp(number);
        const auto loaded = loadedFrom_.find(number);
        std::shared_ptr<tv::Texture> photo = std::move(photos[i]);
        if (!photo || !stamp || loaded == loadedFrom_.end() || loaded->second != *stamp) {
            photo = std::make_shared<tv::Texture>(1, 1, tv::TextureFormat::RGB24);
            const auto bytes = Folder().Read(FileName(number));
            if (!stamp || !bytes || !photo->LoadImage(*bytes)) {
                tv::Log::Warn("The photo {} is missing or unreadable and leaves the gallery", number);
                loadedFrom_.erase(number);
                continue;
            }
            photo->name = "Photo" + std::to_string(number);
            // This stamp was taken before the read, so a file replaced in between differs at the
            // next rebuild and is loaded again.
            loadedFrom_[number] = *stamp;
        }
        photoNumbers[kept] = number;
        photos[kept] = std::move(photo);
        ++kept;
    }
    photos.resize(kept);
    // The profile is written only when an entry was dropped.
    if (kept != photoNumbers.size()) {
        photoNumbers.resize(kept);
        Store();
    }
    for (size_t i = 0; i < photos.size() && i < photoButtons.size(); ++i)
        if (tv::RawImage* thumb = photoButtons[i].get()) {
            thumb->texture = photos[i];
            SetShown(thumb, true);
        }
    SetShown(lastPhoto.get(), !photos.empty());
    if (lastPhoto && !photos.empty()) lastPhoto->texture = photos.back();
}

void PhoneGallery::Show(int index) {
    if (index < 0 || index >= static_cast<int>(photos.size()) || !selectedPhoto) return;
    selectedPhoto->texture = photos[static_cast<size_t>(index)];
    if (selectedScreen) selectedScreen->SetActive(true);
}

void PhoneGallery::ShowSelectedPhoto(tv::Button& thumbnail) {
    Show(thumbnail.transform()->GetSiblingIndex());
}

void PhoneGallery::DeletePhoto(tv::Button& deleteButton) {
    const tv::Transform* thumbnail = deleteButton.transform()->parent();
    const int index = thumbnail ? thumbnail->GetSiblingIndex() : -1;
    if (index < 0 || index >= static_cast<int>(photoNumbers.size())) return;
    const int32_t number = photoNumbers[static_cast<size_t>(index)];
    photoNumbers.erase(photoNumbers.begin() + index);
    photos.erase(photos.begin() + index);
    loadedFrom_.erase(number);
    // The shortened list is stored before the file goes, so stopping between the two leaves an
    // unlisted file, not a listed number without one.
    Store();
    Folder().Delete(FileName(number));
    GetPhotos();
}

void PhoneGallery::LastPhotoFunction() {
    if (photos.empty()) return;
    if (cameraScreen) cameraScreen->SetActive(false);
    // The live view goes with the camera app, so the phone camera stops drawing.
    if (camera && camera->liveView) camera->liveView->SetActive(false);
    if (galeryScreen) galeryScreen->SetActive(true);
    Show(static_cast<int>(photos.size()) - 1);
}

void PhoneGallery::CloseSelectedPhoto() {
    if (selectedScreen) selectedScreen->SetActive(false);
}

void PhoneGallery::VisitFields(tv::FieldVisitor& v) const {
    v.Field("photoCount", static_cast<int>(photoNumbers.size()));
}
