/*
 * Turns one finger on the car body into sprites laid out before a canvas camera. A ray finds the
 * texture coordinate under the touch, DoAction places a dab at the matching canvas point and lists
 * it in brushList, and silmeAraligi keeps the first and last index of each stroke for undo. At
 * MAX_BRUSH_COUNT, or on saving, LoadTexture bakes the canvas into the base material and clears
 * the sprites; the saving flag holds off dabs around the bake made at the limit. SaveTexture also
 * copies the result to the car's own texture and its file.
 */
#include "game/paint/TexturePainter.h"

#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/character/HumanController.h"
#include "game/paint/BodyTextureFile.h"
#include "game/paint/PaintCar.h"
#include "game/paint/PaintScriptConditions.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>
#include <cmath>

using namespace tv;

namespace {

// How far a touch ray reaches, in metres.
constexpr float kRayLength = 200;
// Each later sprite sits this much nearer the canvas camera than the one before (see the header);
// the cursor is in front of all of them.
constexpr float kDepthStep = 0.004f;
// Dabs take steps 1 to MAX_BRUSH_COUNT, so the cursor stays two steps clear of the last one.
constexpr float kCursorDepth = -kDepthStep * (TexturePainter::MAX_BRUSH_COUNT + 2);

Prefab EntityPrefab(const char* path) {
    return {path, [](GameObject& root) {
                root.layer = TexturePainter::kPaintLayer;
                root.AddComponent<SpriteRenderer>()->castShadows = false;
            }};
}

// The templates and the automation check on painted cars live with the painter, which every
// program that paints links.
const bool registered = [] {
    // Initialising the constant does the registering at program start, so Awake can load both
    // templates by their paths.
    ScriptRunner::AddExtension(AddPaintScriptConditions);
    Resources::RegisterPrefab(EntityPrefab(TexturePainter::kBrushEntity));
    Resources::RegisterPrefab(EntityPrefab(TexturePainter::kDecalEntity));
    return true;
}();

// The car being painted: the first child of the cover the walker touched last.
std::string PaintedCarName() {
    const GameObject* cloth = HumanController::LookingCloth->get();
    if (!cloth || cloth->transform()->childCount() == 0) return {};
    return cloth->transform()->GetChild(0)->gameObject()->name;
}

// The pixels of `from` into `to`, which keeps its identity (materials hold it).
void CopyPixels(const Texture& from, Texture& to) {
    if (to.format() == from.format()) {
        // The size is set first, so that the bytes copied next fit it.
        to.Resize(from.width(), from.height());
        to.data() = from.data();
    } else {
        to.Resize(from.width(), from.height());
        // Between different formats the pixels go through colours, because the raw bytes would not
        // mean the same.
        to.SetPixels(from.GetPixels());
    }
    to.Apply();
}

}  // namespace

void TexturePainter::Awake() {
    if (!brushEntity.prefab) brushEntity.prefab = Resources::Load<Prefab>(kBrushEntity);
    if (!decalEntity.prefab) decalEntity.prefab = Resources::Load<Prefab>(kDecalEntity);
}

void TexturePainter::Update() {
    if (const ColorPicker* p = colorPicker.get())
        brushColor = ColorPicker::HSVToRGB(p->hue(), p->saturation(), p->value(), p->alpha());
    const bool oneFinger = Input::touchCount() == 1;
    if (isPainting && oneFinger && !EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)) {
        // Paint runs before the cursor update, which is what opens a stroke, so a stroke's first
        // dab comes no earlier than the frame after the touch began.
        Paint();
        UpdateBrushCursor();
    } else {
        // Nothing on the body: no cursor, so none is drawn into the canvas (and baked with it).
        SetCursorShown(false);
    }
    // A stroke also ends when a second finger comes or the finger lifts over a widget; it never
    // stays open to unbalance the undo record.
    if (isDoAction && (!oneFinger || Input::GetTouch(0).phase == TouchPhase::Ended ||
                       Input::GetTouch(0).phase == TouchPhase::Canceled))
        EndStroke();
}

std::optional<Vector3> TexturePainter::HitTestUVPosition() const {
    const Camera* camera = sceneCamera.get();
    const Camera* canvas = canvasCam.get();
    if (!camera || !canvas) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(Input::GetTouch(0).position);
    // The body's reach trigger surrounds it; only solid surfaces count.
    const auto hit = Physics::Raycast(ray.origin, ray.direction, kRayLength, ~(1 << kIgnoreRaycastLayer),
                                      QueryTriggerInteraction::Ignore);
    if (!hit || !hit->collider) return std::nullopt;
    // The painter needs texture coordinates, which a ray reports for mesh colliders only. Anything
    // but the body now in reach counts as a miss.
    const auto* mesh = dynamic_cast<const MeshCollider*>(hit->collider);
    if (!mesh || !mesh->sharedMesh()) return std::nullopt;
    if (mesh->gameObject() != HumanController::carBody_Obj->get()) return std::nullopt;
    // An orthographic size is half the view's height, so this centres the coordinates: with size
    // 0.5, the point (0.75, 0.5) becomes (0.25, 0).
    const float s = canvas->orthographicSize;
    return Vector3{hit->textureCoord.x - s, hit->textureCoord.y - s, 0};
}

SpriteRenderer* TexturePainter::CursorSprite() const {
    GameObject* c = brushCursor.get();
    return c ? c->GetComponent<SpriteRenderer>() : nullptr;
}

void TexturePainter::SetCursorShown(bool shown) {
    if (GameObject* c = brushCursor.get(); c && c->activeSelf() != shown) c->SetActive(shown);
}

void TexturePainter::UpdateBrushCursor() {
    const auto at = HitTestUVPosition();
    if (!at || saving) {
        SetCursorShown(false);
        return;
    }
    GameObject* container = brushContainer.get();
    if (GameObject* c = brushCursor.get(); c && container) {
        SetCursorShown(true);
        c->transform()->SetPosition(*at + container->transform()->position() + Vector3{0, 0, kCursorDepth});
    }
    // A stroke opens only when the touch begins on the body; a finger sliding onto it from outside
    // opens none. The count of dabs so far is the index the stroke's first dab will get, and the
    // view is held still until EndStroke.
    if (Input::GetTouch(0).phase == TouchPhase::Began && !isDoAction) {
        isDoAction = true;
        silmeAraligi.push_back(brushSayisi);
        isUseableCameraOrbit = false;
    }
}

void TexturePainter::Paint() {
    if (!isDoAction) return;
    // Up to maxOneClickTime a stroke makes a single dab, so a tap leaves one mark; held longer, it
    // dabs every frame.
    oneClickTime += Time::deltaTime;
    if (oneClickTime < maxOneClickTime) {
        if (oneClickBrush) {
            DoAction();
            // A tap's release inside DoAction has already readied the next stroke's first dab.
            if (isDoAction) oneClickBrush = false;
        }
    } else if (oneClickTime > maxOneClickTime) {
        DoAction();
    }
    StrokeEndCheck();
}

void TexturePainter::DoAction() {
    if (saving) return;
    const auto at = HitTestUVPosition();
    GameObject* container = brushContainer.get();
    const bool decal = mode == Painter_BrushMode::DECAL;
    const Entity& entity = decal ? decalEntity : brushEntity;
    if (at && isPainting && container && entity.prefab) {
        GameObject* g = Instantiate(*entity.prefab, container->transform());
        if (auto* sprite = g->GetComponent<SpriteRenderer>()) {
            sprite->sprite = entity.sprite;
            // Brush dabs take the picker's colour and are never mirrored.
            sprite->flipX = decal && entity.flipX;
            sprite->flipY = decal && entity.flipY;
            if (!decal) sprite->color = brushColor;
        }
        brushList.emplace_back(g);
        ++brushSayisi;
        Transform* t = g->transform();
        // Later dabs lie nearer the camera and cover earlier ones: counter 0 gives a depth of
        // -0.004, counter 9 gives -0.04.
        t->SetLocalPosition({at->x, at->y, -kDepthStep * static_cast<float>(brushCounter + 1)});
        t->SetLocalScale(Vector3{brushSize});
        t->SetLocalEulerAngles({0, 0, brushRotation});
        // This comes after the dab is placed and turned, because it measures from the position and
        // replaces the slider's angle. Decals keep the slider's angle.
        if (!decal) FollowBrush();
    }
    // Counts calls, including those where the touch missed the body, while brushSayisi counts only
    // the dabs put in brushList.
    ++brushCounter;
    StrokeEndCheck();
    if (brushCounter >= MAX_BRUSH_COUNT) {
        // The cursor goes off ahead of the delayed bake, so the canvas can be drawn without it
        // before LoadTexture reads the pixels. The saving flag keeps new dabs out meanwhile.
        SetCursorShown(false);
        saving = true;
        Invoke([this] { LoadTexture(); }, 0.1f);
    }
}

void TexturePainter::StrokeEndCheck() {
    // Paint and DoAction both call this in one frame; once the stroke is closed the second call
    // does nothing, so its end is recorded once.
    if (!isDoAction || Input::touchCount() == 0) return;
    const TouchPhase phase = Input::GetTouch(0).phase;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) EndStroke();
}

void TexturePainter::EndStroke() {
    oneClickBrush = true;
    oneClickTime = 0;
    isDoAction = false;
    // Closes the pair opened in UpdateBrushCursor: dabs 5 to 8 leave 5 and 8, and a stroke that
    // opened at 5 without a dab leaves 5 and 4.
    silmeAraligi.push_back(brushSayisi - 1);
    isUseableCameraOrbit = true;
}

void TexturePainter::FollowBrush() {
    // oneClickBrush is still true at a stroke's first dab, which would otherwise turn towards the
    // end of the stroke before it.
    if (brushList.size() <= 1 || oneClickBrush) return;
    GameObject* p = brushList[brushList.size() - 2].get();
    GameObject* q = brushList.back().get();
    if (!p || !q) return;
    const Vector3 a = p->transform()->position(), b = q->transform()->position();
    // The angle points from the new dab back to the previous one: going from (0, 0) to (1, 1)
    // gives atan2(-1, -1), or -135 degrees.
    const float degrees = glm::degrees(std::atan2(a.y - b.y, a.x - b.x));
    q->transform()->SetLocalEulerAngles({0, 0, degrees});
}

void TexturePainter::SetBrushMode(Painter_BrushMode brushMode) {
    mode = brushMode;
    if (SpriteRenderer* c = CursorSprite())
        c->sprite = brushMode == Painter_BrushMode::PAINT ? cursorPaint : cursorDecal;
}

void TexturePainter::ChangeBrush(bool isDecal, const Sprite& sprite) {
    if (isDecal) {
        decalEntity.sprite = sprite;
        if (SpriteRenderer* c = CursorSprite()) c->sprite = sprite;
    } else {
        // The cursor is left alone, since in paint mode it shows cursorPaint and not the brush
        // picture.
        brushEntity.sprite = sprite;
    }
}

void TexturePainter::SetBrushSize(Slider& slider) {
    brushSize = slider.value();
    // The cursor takes the same size as the dabs to come, so it previews them.
    if (GameObject* c = brushCursor.get()) c->transform()->SetLocalScale(Vector3{brushSize});
}

void TexturePainter::SetBrushRotation(Slider& slider) {
    // A slider value of 1 means 90 degrees. In a brush stroke this angle holds for the first dab;
    // FollowBrush turns the later ones.
    brushRotation = slider.value() * 90;
    if (GameObject* c = brushCursor.get()) c->transform()->SetLocalEulerAngles({0, 0, brushRotation});
}

void TexturePainter::FlipXBrush(Toggle& flip) {
    decalEntity.flipX = flip.isOn();
    if (SpriteRenderer* c = CursorSprite()) c->flipX = flip.isOn();
}

void TexturePainter::FlipYBrush(Toggle& flip) {
    decalEntity.flipY = flip.isOn();
    if (SpriteRenderer* c = CursorSprite()) c->flipY = flip.isOn();
}

void TexturePainter::RemoveLastBrushes() {
    if (brushSayisi <= 0 || silmeAraligi.size() < 2) return;
    const int end = silmeAraligi.back();
    const int start = silmeAraligi[silmeAraligi.size() - 2];
    // Going from the back keeps the remaining indices valid after each erase: the pair 5 and 8
    // removes 8, 7, 6 and 5. The pair 5 and 4 of a stroke without dabs removes nothing.
    for (int index = std::min(end, static_cast<int>(brushList.size()) - 1); index >= start && index >= 0;
         --index) {
        // A baked dab's object is already destroyed, but its entry still goes, so that the list
        // and the count stay in step. Its paint remains in the base texture.
        if (GameObject* g = brushList[static_cast<size_t>(index)].get()) Destroy(g);
        brushList.erase(brushList.begin() + index);
    }
    brushSayisi = start;
    silmeAraligi.resize(silmeAraligi.size() - 2);
}

void TexturePainter::AllRemoveBrushes() {
    for (const auto& ref : brushList)
        if (GameObject* g = ref.get()) Destroy(g);
    // The count, the list and the stroke pairs are cleared together, because the pairs are indices
    // into the list.
    brushSayisi = 0;
    brushList.clear();
    silmeAraligi.clear();
}

void TexturePainter::LoadTexture() {
    // Depths start again at the first step, since the earlier sprites become part of the base
    // picture.
    brushCounter = 0;
    if (canvasTexture && baseMaterial) {
        auto baked =
            std::make_shared<Texture>(canvasTexture->width(), canvasTexture->height(), TextureFormat::RGB24);
        // The base surface shows it at its own size, so a mipmap chain would never be sampled.
        baked->mipmaps = false;
        // The canvas is read before the sprites are destroyed. The copy then becomes the base
        // surface, under the strokes that follow.
        canvasTexture->ReadPixels(*baked);
        baked->Apply();
        baseMaterial->mainTexture = std::move(baked);
    }
    if (GameObject* container = brushContainer.get()) {
        Transform* t = container->transform();
        // Destroyed objects remain children until the frame ends, so the index can count straight
        // up.
        for (int i = 0; i < t->childCount(); ++i) Destroy(t->GetChild(i)->gameObject());
    }
    Invoke([this] { ShowCursor(); }, 0.1f);
}

// Only lifts the block on painting; the cursor itself reappears through UpdateBrushCursor at the
// next touch on the body.
void TexturePainter::ShowCursor() { saving = false; }

void TexturePainter::SaveTexture() {
    LoadTexture();
    // The bake has to come first, because its result is what gets saved. The coroutine holds its
    // own pointer, so a later bake does not swap the picture under it.
    if (baseMaterial && baseMaterial->mainTexture) StartCoroutine(SaveRoutine(baseMaterial->mainTexture));
    Profile::AddInt(ProfileKeys::QuestPaintSaveCount, 1);
}

Routine TexturePainter::SaveRoutine(std::shared_ptr<Texture> baked) {
    brushCounter = 0;
    const std::string car = PaintedCarName();
    Texture* original = PaintCar::originalTex->get();
    // The pixels go into the existing object because ExitPaintingCar hands that same texture back
    // to the body.
    if (original) CopyPixels(*baked, *original);
    if (car.empty()) {
        Log::Error("TexturePainter: saving with no car in reach");
    } else {
        // The flag says the file is there: it is set once the file is whole.
        BodyTextureFile::WriteInBackground(car, *baked,
                                           [flag = original ? original->name : std::string()](bool ok) {
                                               // GetSavedTextures looks up this flag by the
                                               // texture's name. The name was copied when the save
                                               // began, so a change of originalTex during the write
                                               // does not matter.
                                               if (ok && !flag.empty()) Profile::SetBool(flag, true);
                                           });
    }
    co_await NextFrame{};
}

void TexturePainter::LoadLastSavedTexture() {
    Texture* original = PaintCar::originalTex->get();
    const std::string car = PaintedCarName();
    // Reads into the car's own texture in place, so the body shows the file's paint once painting
    // closes.
    if (original && !car.empty()) BodyTextureFile::Read(car, *original);
}

void TexturePainter::VisitFields(FieldVisitor& v) const {
    v.Field("brushSayisi", brushSayisi);
    v.Field("brushCounter", brushCounter);
    v.Field("saving", saving);
    v.Field("mode", static_cast<int>(mode.get()));
    v.Field("brushSize", brushSize);
    v.Field("brushRotation", brushRotation);
    v.Field("isDoAction", isDoAction.get());
    v.Field("isUseableCameraOrbit", isUseableCameraOrbit.get());
    // A closed stroke has two entries and an open one has just its first, which the division
    // drops: 5 entries count as 2 strokes.
    v.Field("strokes", static_cast<int>(silmeAraligi.size() / 2));
    v.Field("children", brushContainer ? brushContainer->transform()->childCount() : 0);
    const GameObject* last = brushList.empty() ? nullptr : brushList.back().get();
    v.Field("lastRotation", last ? EulerAngles(last->transform()->localRotation()).z : 0.f);
}
