#pragma once
// The phone's photos, a component of the object "Phone": the shutter saves the phone camera's
// picture as "Photo<n>.png" in the data folder and lists its number under "photoNumbers"; the
// gallery shows up to seven thumbnails, a thumbnail opens the photo large and its delete button
// removes it; the camera app's last-photo thumbnail opens the newest.
//
// A photo is in the list only once its file is whole in the folder: the shutter reads the picture
// back and the data folder's writer thread encodes and writes it (a temporary file renamed into
// place); when that has ended, the list and the photo quest's count are stored together and the
// gallery shows it. Photos being written count toward the seven and take the next numbers. A
// rebuild reads again every listed file that is not the one it last read or wrote (by size and
// time), so a photo just taken is shown from its picture and unchanged files are not decoded
// again; a listed photo whose file is missing or unreadable is dropped from the list. Fields for
// automation: `photoCount`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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
    // What a file was when it was last read or written: its size and modification time.
    struct FileStamp {
        uintmax_t size = 0;
        std::filesystem::file_time_type time;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> Stamp(int32_t number);

    void Store() const;
    void Show(int index);
    // The background write of photo `number` has ended.
    void Taken(int32_t number, std::shared_ptr<tv::Texture> picture, bool ok);

    std::vector<int32_t> taking_;              // numbers being written, in order
    std::map<int32_t, FileStamp> loadedFrom_;  // the file each photo in `photos` came from
};
