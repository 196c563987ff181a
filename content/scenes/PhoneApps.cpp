/*
 * Fills the phone shell's empty screens with the camera, gallery, music and internet apps and
 * connects their widgets to four components added to the phone. BuildPhoneApps creates the camera
 * and the gallery together, because the shutter button belongs to the camera's screen but calls
 * the gallery. The layout uses shares of the parent's size, with (0, 0) at the bottom left, so it
 * follows the size of the containers. The player's button faces are computed from distance
 * functions registered under resource paths at program start, and are drawn when first loaded.
 */
#include "content/scenes/PhoneApps.h"

#include "content/scenes/FirstShow.h"
#include "content/sounds/Songs.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuild.h"
#include "game/ambience/MainMusic.h"
#include "game/menu/LanguageLabels.h"
#include "game/phone/PhoneCamera.h"
#include "game/phone/PhoneGallery.h"
#include "game/phone/PhoneMusic.h"
#include "game/phone/PhoneSearch.h"

#include <cmath>
#include <string>

namespace {

using namespace tv;
using namespace tv::UiBuild;

// A 16:9 picture, the same shape as the 112 × 63 last-photo thumbnail, which therefore shows it
// undistorted.
constexpr int kPhotoWidth = 640, kPhotoHeight = 360;
constexpr Color kPlate{0.12f, 0.13f, 0.16f, 0.95f}, kAccent{1.f, 0.45f, 0.1f, 1},
    kTrack{0.3f, 0.32f, 0.36f, 1}, kDelete{0.8f, 0.15f, 0.15f, 0.95f};

// Anchors `g` to the part (min..max) of its parent.
GameObject* Part(GameObject* g, Vector2 min, Vector2 max) {
    auto* r = g->GetComponent<RectTransform>();
    r->SetAnchors(min, max);
    // With no extra size and no offset the rectangle is exactly the anchor box. A widget created
    // with a fixed size would otherwise stick out of it.
    r->sizeDelta = {0, 0};
    r->anchoredPosition = {0, 0};
    return g;
}

// The zero size given to Anchored is a placeholder that Part replaces: {0, 0} to {1, 1} fills the
// parent, {0, 0.2} to {1, 0.8} leaves a fifth free above and below.
GameObject* Region(const std::string& name, Transform* parent, Vector2 min, Vector2 max) {
    return Part(Anchored(name, parent, kCentre, {0, 0}, {0, 0}), min, max);
}

// Adds a new Button on each call, so it is meant to be called once per object.
Button* Press(Component* on) { return on->gameObject()->AddComponent<Button>(); }

// The music player's faces, drawn once per run (Face(kPlay) …).
constexpr const char *kPlay = "PhoneIcons/Play", *kPause = "PhoneIcons/Pause", *kNext = "PhoneIcons/Next",
                     *kPrevious = "PhoneIcons/Previous";

// The path has to be one of the four registered below.
std::shared_ptr<Texture> Face(const char* path) { return Resources::Load<Texture>(path); }

std::shared_ptr<Texture> PlayFace() {
    return Icons::Draw([](Vector2 p) {
        // A triangle pointing right: the largest of its three edges' signed distances.
        const float a = 30 - p.x, b = (p.x - 100) * 0.5f + (p.y - 64) * 0.866f,
                    c = (p.x - 100) * 0.5f - (p.y - 64) * 0.866f;
        // Inside the triangle all three values are negative, so their maximum is too: at (64, 64)
        // they are -34, -18 and -18, giving -18. At (110, 64), past the tip at x = 100, the second
        // is 5 and the point is outside.
        return std::max(a, std::max(b, c));
    });
}

std::shared_ptr<Texture> PauseFace() {
    return Icons::Draw([](Vector2 p) {
        // The smaller of two distances joins the shapes. The bars are centred at x = 44 and 84, 20
        // to either side of the middle.
        return std::min(Icons::Box(p, {44, 64}, {14, 40}, 0, 3), Icons::Box(p, {84, 64}, {14, 40}, 0, 3));
    });
}

// `dir` is 1 or -1 and mirrors the picture about x = 64: for 1 the tip is at 74 and the bar at 96,
// for -1 they are at 54 and 32.
std::shared_ptr<Texture> SkipFace(float dir) {
    return Icons::Draw([dir](Vector2 p) {
        // An arrow head pointing `dir` with a bar beyond its tip: skip to the next or previous song.
        const Vector2 tip{64 + dir * 10, 64};
        const float bar = 64 + dir * 32;
        return std::min(Icons::Head(p, tip, {dir, 0}, 34, 12), Icons::Segment(p, {bar, 30}, {bar, 98}, 12));
    });
}

// Exists for its initialiser, which runs before the scenes are built. It registers the functions
// and draws nothing yet.
const bool registered = [] {
    Resources::Register<Texture>(kPlay, PlayFace);
    Resources::Register<Texture>(kPause, PauseFace);
    Resources::Register<Texture>(kNext, [] { return SkipFace(1); });
    Resources::Register<Texture>(kPrevious, [] { return SkipFace(-1); });
    return true;
}();

// A button showing the face at `face` once it first shows (none: its owner sets the face).
Button* FaceButton(const std::string& name, Transform* parent, Vector2 anchor, float size, const char* face,
                   Image** shown = nullptr) {
    // The plate takes the press and the icon covers 60% of it. The icon ignores the pointer, so a
    // press on the picture still lands on the button.
    Image* plate = Panel(name, parent, anchor, {0, 0}, {size, size}, kPlate);
    Image* icon =
        Panel("Icon", plate->transform(), kCentre, {0, 0}, {size * 0.6f, size * 0.6f}, Color::White());
    // Keeps the pointer, not a copy of the text, so `face` must outlive the button, as the
    // constants above do.
    if (face) DrawOnShow(icon, [face] { return Face(face); });
    icon->raycastTarget = false;
    // Hands out the icon for a button whose picture changes later, such as play and pause.
    if (shown) *shown = icon;
    return Press(plate);
}

// Leaves the range and the value at the slider's defaults. Fill and handle ignore the pointer, so
// a drag is taken by the track, which carries the Slider.
Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 min, Vector2 max) {
    GameObject* g = Region(name, parent, min, max);
    g->AddComponent<Image>()->color = kTrack;
    auto* slider = g->AddComponent<Slider>();
    GameObject* fill = Region("Fill", g->transform(), {0, 0}, {0, 1});
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->color = kAccent;
    fillImage->raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    Image* handle = Panel("Handle", g->transform(), kCentre, {0, 0}, {18, 34}, Color::White());
    handle->raycastTarget = false;
    slider->handleRect = handle->GetComponent<RectTransform>();
    return slider;
}

// Fills fields of both components. The gallery's own pointer to the camera is set by the caller.
void BuildCamera(PhoneCamera* camera, PhoneGallery* gallery, const PhoneAppScreens& s) {
    // Made first, since the world camera draws into it and the live view shows it.
    camera->cameraTexture = std::make_shared<RenderTexture>(kPhotoWidth, kPhotoHeight);
    GameObject* eye = GameObject::Create("PhoneCamera");
    auto* cam = eye->AddComponent<Camera>();
    cam->targetTexture = camera->cameraTexture;
    cam->depth = -2;  // before the screen's camera, which shows its picture
    // Off from the start, so the scene is not drawn a second time while nobody looks at the live
    // view.
    cam->SetEnabled(false);
    camera->phoneCamera = cam;
    camera->liveView = s.photoCamera->gameObject();

    auto* view = Region("LiveView", s.photoCamera, {0, 0}, {1, 1})->AddComponent<RawImage>();
    view->texture = camera->cameraTexture->texture();
    view->raycastTarget = false;
    // Covers the live view and is created after it, so it is drawn on top. With an alpha of 0 it
    // is invisible until a photo flashes.
    auto* flash = Region("Flash", s.photoCamera, {0, 0}, {1, 1})->AddComponent<Image>();
    flash->color = {1, 1, 1, 0};
    flash->raycastTarget = false;
    camera->flash = flash;

    Image* shutter = Panel("TakePhoto", s.camera, kBottom, {0, 16}, {84, 84}, Color::White());
    DrawOnShow(shutter, [] { return Icons::Get("Disc"); });
    // As large as the shutter disc it lies on, so it must not catch the pointer or it would take
    // the shutter's presses.
    Image* ring = Panel("Ring", shutter->transform(), kCentre, {0, 0}, {84, 84}, kAccent);
    DrawOnShow(ring, [] { return Icons::Get("Ring"); });
    ring->raycastTarget = false;
    auto* click = shutter->gameObject()->AddComponent<AudioSource>();
    // Keeps the source silent when the object wakes; the sound belongs to a press of the shutter.
    click->playOnAwake = false;
    camera->shutter = click;
    camera->shutterSound = Resources::Load<AudioClip>(Sounds::kShutter);
    Press(shutter)->onClick.AddListener([gallery](Button&) { gallery->TakePhoto(); });

    auto* last = Anchored("LastPhoto", s.camera, kBottomLeft, {16, 16}, {112, 63})->AddComponent<RawImage>();
    gallery->lastPhoto = last;
    Press(last)->onClick.AddListener([gallery](Button&) { gallery->LastPhotoFunction(); });
}

// Makes every cell once, hidden, up to the limit, so no widgets are created when a photo is taken.
// photoButtons has the same order as the siblings; another child placed before the cells would
// shift the indices.
void BuildGallery(PhoneGallery* gallery, const PhoneAppScreens& s) {
    // Thumbnails in two columns; their position among the siblings is the photo's index.
    GameObject* grid = Region("Photos", s.galery, {0.04f, 0.02f}, {0.96f, 0.86f});
    // Rounds up, so an odd last photo still gets a row: 7 photos need 4 rows.
    constexpr int kRows = (PhoneGallery::kMaxPhotos + 1) / 2;
    for (int i = 0; i < PhoneGallery::kMaxPhotos; ++i) {
        const float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        // Rows count down from the top. With 4 rows, photo 5 is in column 1 and row 2, so top is
        // 0.5 and the cell spans 0.52..0.98 across and 0.27..0.48 up; the 0.02 on each side forms
        // the gaps.
        const float top = 1 - row / kRows;
        GameObject* cell =
            Region("PhotoButton (" + std::to_string(i) + ")", grid->transform(),
                   {col * 0.5f + 0.02f, top - 1.f / kRows + 0.02f}, {col * 0.5f + 0.48f, top - 0.02f});
        auto* thumb = cell->AddComponent<RawImage>();
        Press(thumb)->onClick.AddListener([gallery](Button& b) { gallery->ShowSelectedPhoto(b); });
        gallery->photoButtons.emplace_back(thumb);
        // A child of the cell, so it hides and shows with its photo and lies over the thumbnail.
        // Both listeners pass on the pressed button, which is all the gallery gets to tell the
        // photos apart.
        Button* del =
            LabelledButton("DeletePhoto", cell->transform(), kTopRight, {-4, -4}, {36, 36}, kDelete, "X", 20);
        del->onClick.AddListener([gallery](Button& b) { gallery->DeletePhoto(b); });
        cell->SetActive(false);
    }

    // Black behind the whole screen, since the photo covers just the middle 60% of the height.
    s.selectedPhoto->gameObject()->AddComponent<Image>()->color = Color::Black();
    auto* large = Region("Photo", s.selectedPhoto, {0, 0.2f}, {1, 0.8f})->AddComponent<RawImage>();
    large->raycastTarget = false;
    gallery->selectedPhoto = large;
    LabelledButton("CloseSelectedPhoto", s.selectedPhoto, kTopRight, {-10, -10}, {48, 48}, kPlate, "X", 24)
        ->onClick.AddListener([gallery](Button&) { gallery->CloseSelectedPhoto(); });
    gallery->cameraScreen = s.camera->gameObject();
    gallery->galeryScreen = s.galery->gameObject();
    gallery->selectedScreen = s.selectedPhoto->gameObject();
}

void BuildMusic(PhoneMusic* music, Transform* screen) {
    // Keeps the order of kSongs, because the player's index is handed to MakeSongAhead as an index
    // into that list.
    for (const std::string_view title : Sounds::kSongs) music->musics.push_back(Sounds::SongPath(title));
    music->makeAhead = [](int index) { MakeSongAhead(static_cast<size_t>(index)); };
    MakeStartingSongAhead();
    music->songNameText = BoldText(Region("SongNameText", screen, {0.05f, 0.62f}, {0.95f, 0.74f}), "", 24);
    music->timeMusicSlider = MakeSlider("TimeMusicSlider", screen, {0.08f, 0.52f}, {0.92f, 0.56f});
    // Runs on every notified change of the slider. Code that only moves the handle has to use
    // SetValueWithoutNotify, or it would also change the song's position.
    music->timeMusicSlider->onValueChanged.AddListener([music](float) { music->ChangeTimeMusic(); });

    GameObject* row = Region("Controls", screen, {0.05f, 0.3f}, {0.95f, 0.46f});
    // Loaded at once and kept by the player, which swaps them on one button; the skip buttons load
    // their single face when first shown.
    music->isPlaySprite = Face(kPlay);
    music->isPauseSprite = Face(kPause);
    Image* face = nullptr;
    FaceButton("PreviousMusic", row->transform(), {0.2f, 0.5f}, 70, kPrevious)
        ->onClick.AddListener([music](Button&) { music->ChangeMusic(false); });
    // Gets no face of its own and returns its icon through `face`, which stays null until this
    // call is done.
    FaceButton("PlayPauseButton", row->transform(), kCentre, 90, nullptr, &face)
        ->onClick.AddListener([music](Button&) { music->PlayMusic(); });
    FaceButton("NextMusic", row->transform(), {0.8f, 0.5f}, 70, kNext)->onClick.AddListener([music](Button&) {
        music->ChangeMusic(true);
    });
    face->sprite.texture = music->isPlaySprite;
    music->playPauseButton = face;

    BoldText(Region("VolumeLabel", screen, {0.05f, 0.16f}, {0.95f, 0.22f}), LanguageLabels::Say("VOLUME"),
             20);
    music->volumeSlider = MakeSlider("VolumeSlider", screen, {0.15f, 0.1f}, {0.85f, 0.14f});
    // Set without notifying and before the listener is added, so building the screen does not
    // count as a volume change.
    music->volumeSlider->SetValueWithoutNotify(0.2f);  // the first start's volume
    music->volumeSlider->onValueChanged.AddListener([music](float) { music->ChangeVolume(); });
}

void BuildInternet(PhoneSearch* search, Transform* screen) {
    GameObject* box = Region("SearchingArea", screen, {0.06f, 0.68f}, {0.94f, 0.78f});
    box->AddComponent<Image>()->color = Color{0.95f, 0.95f, 0.95f, 1};
    // The text does not wrap and may have 120 characters, so a long search would run out of the
    // box without this mask.
    box->AddComponent<RectMask2D>();
    auto* field = box->AddComponent<InputField>();
    field->characterLimit = 120;
    Text* text =
        BoldText(Region("Text", box->transform(), {0.04f, 0}, {0.96f, 1}), "", 22, TextAnchor::MiddleLeft);
    text->color = Color::Black();
    text->bold = false;
    text->wrap = false;
    Text* hint = BoldText(Region("Placeholder", box->transform(), {0.04f, 0}, {0.96f, 1}),
                          LanguageLabels::Say("Search the web"), 22, TextAnchor::MiddleLeft);
    hint->color = Color{0.5f, 0.5f, 0.5f, 1};
    hint->bold = false;
    field->textComponent = text;
    field->placeholder = hint;
    // The typed text is not passed on; the component has the field itself in searchingArea.
    field->onValueChanged.AddListener([search](const std::string&) { search->InternetSearchingWords(); });
    search->searchingArea = field;

    struct Action {
        const char* name;
        const char* label;
        void (PhoneSearch::*run)();
        // The button's upper edge as a share of the screen's height.
        float top;
    };
    for (const Action& a :
         {Action{"SearchButton", "SEARCH", &PhoneSearch::InternetOpenURL, 0.62f},
          Action{"FeelingLucky", "I'M FEELING LUCKY", &PhoneSearch::InternetIamFeelingLucky, 0.5f},
          Action{"YouTube", "VIDEOS", &PhoneSearch::YouTubeOpen, 0.38f}}) {
        // The threshold picks out SEARCH alone, with 0.62, for the accent colour; 0.5 and 0.38 get
        // the plain plate.
        Button* b = LabelledButton(a.name, screen, kCentre, {0, 0}, {0, 0}, a.top > 0.6f ? kAccent : kPlate,
                                   LanguageLabels::Say(a.label), 22);
        // Each button is 0.09 tall: they span 0.53..0.62, 0.41..0.5 and 0.29..0.38, with gaps of
        // 0.03.
        Part(b->gameObject(), {0.12f, a.top - 0.09f}, {0.88f, a.top});
        // Copies the member pointer, because `a` refers to a temporary list that is gone after the
        // loop, long before a press.
        b->onClick.AddListener([search, run = a.run](Button&) { (search->*run)(); });
    }
}

}  // namespace

// A negative index means that no song starts. It has to be caught before the cast, which would
// turn it into a huge list index.
void MakeStartingSongAhead() {
    const int first = PhoneMusic::SongToStart(static_cast<int>(Sounds::kSongs.size()));
    if (first >= 0) MakeSongAhead(static_cast<size_t>(first));
}

// All six screens must be set, as they are used without a check. Call it once per phone, since
// each call adds the components again.
void BuildPhoneApps(GameObject* phone, const PhoneAppScreens& screens) {
    MainMusic::Music();
    auto* camera = phone->AddComponent<PhoneCamera>();
    auto* gallery = phone->AddComponent<PhoneGallery>();
    gallery->camera = camera;
    BuildCamera(camera, gallery, screens);
    BuildGallery(gallery, screens);
    BuildMusic(phone->AddComponent<PhoneMusic>(), screens.music);
    BuildInternet(phone->AddComponent<PhoneSearch>(), screens.internet);
}
