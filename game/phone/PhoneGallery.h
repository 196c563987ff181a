#pragma once
// The phone's photos, a component of the object "Phone": the shutter saves the phone camera's
// picture as "Photo<n>.png" in the data folder and lists its number under "photoNumbers"; the
// gallery shows up to seven thumbnails, a thumbnail opens the photo large and its delete button
// removes it; the camera app's last-photo thumbnail opens the newest.
//
// A photo is in the list only once its file is whole in the folder: the file is written first
// (a temporary file renamed into place), then the list and the photo quest's count are stored
// together. A listed photo whose file is missing or unreadable is dropped from the list at the
// next rebuild. Fields for automation: `photoCount`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {
class Button;
class GameObject;
class RawImage;
class Texture;
}  // namespace tv
class PhoneCamera;

class PhoneGallery : public tv::Component {
public:
    // --- scene settings
    std::vector<tv::Ref<tv::RawImage>> photoButtons;  // thumbnails in slot order, siblings of one parent
    tv::Ref<tv::RawImage> lastPhoto, selectedPhoto;
    tv::Ref<tv::GameObject> cameraScreen, galeryScreen,
        selectedScreen;  // "Camera", "Galery", "SelectedPhoto"
    tv::Ref<PhoneCamera> camera;

    // --- state
    std::vector<int32_t> photoNumbers;                 // oldest first
    std::vector<std::shared_ptr<tv::Texture>> photos;  // parallel to photoNumbers

    static constexpr int kMaxPhotos = 7;
    static std::string FileName(int32_t number) { return "Photo" + std::to_string(number) + ".png"; }

    // Bound to the shutter "TakePhoto", the thumbnails, their "DeletePhoto" buttons, the camera
    // app's "LastPhoto" and the viewer's "CloseSelectedPhoto".
    void TakePhoto();
    void ShowSelectedPhoto(tv::Button& thumbnail);
    void DeletePhoto(tv::Button& deleteButton);
    void LastPhotoFunction();
    void CloseSelectedPhoto();
    // Reloads every listed photo from its file and shows the thumbnails.
    void GetPhotos();

    void Start() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void Store() const;
    void Show(int index);
};
