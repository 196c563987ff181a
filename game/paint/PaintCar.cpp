/*
 * Runs the painting screen: it swaps the body's texture for the live canvas and back, passes the
 * chosen brush, decal and mode to the TexturePainter, and moves gold in the profile.
 * EnterPaintingCar has to come before ExitPaintingCar, which gives back the texture that entering
 * kept in originalTex. The mode lives both in isDecal and in the painter's shared mode, and
 * ChangeMode updates the painter before ChangeBrush reads it.
 */
#include "game/paint/PaintCar.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageLabels.h"
#include "game/menu/TextNote.h"
#include "game/paint/TexturePainter.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

namespace {

constexpr tv::Color kPaintLabel{231 / 255.f, 32 / 255.f, 94 / 255.f, 1};
constexpr tv::Color kDecalLabel{245 / 255.f, 116 / 255.f, 32 / 255.f, 1};
constexpr float kPreviewPeriod = 0.25f;

// One step along a list of `count`, wrapping round at both ends.
int Step(int index, bool forward, int count) {
    // With 3 pictures, forward from 2 gives 0 and back from 0 gives 2. An empty list gives 0,
    // which the caller must not use as an index.
    if (count <= 0) return 0;
    index += forward ? 1 : -1;
    if (index >= count) return 0;
    if (index < 0) return count - 1;
    return index;
}

// The canvas is drawn only while painting is open: the rest of the time nothing shows it.
void DrawCanvas(TexturePainter* painter, bool draw) {
    if (tv::Camera* c = painter ? painter->canvasCam.get() : nullptr) c->SetEnabled(draw);
}

}  // namespace

void PaintCar::Start() {
    if (TexturePainter* p = texturePainter.get(); p && viewBrush) p->ChangeBrush(false, viewBrush->sprite);
    InvokeRepeating([this] { UpdatePreviewColor(); }, 0, kPreviewPeriod);
}

void PaintCar::OnEnable() { ResetBrushes(); }

void PaintCar::UpdatePreviewColor() {
    tv::Image* preview = viewBrush.get();
    if (!preview) return;
    const tv::ColorPicker* picker = colorPicker.get();
    // White leaves a decal's picture untinted in the preview, as DoAction leaves the colour of a
    // placed decal alone.
    preview->color = isDecal || !picker ? tv::Color::White() : picker->color();
}

void PaintCar::EnterPaintingCar(tv::Material* Body, tv::GameObject* bodyObj) {
    TexturePainter::isPainting = true;
    DrawCanvas(texturePainter.get(), true);
    ChangeCamera(false, bodyObj);
    if (!Body) return;
    const std::shared_ptr<tv::Texture> live = paintTex ? paintTex->texture() : nullptr;
    // If the body already shows the live canvas, originalTex has to stay as it is: keeping the
    // canvas there would lose the car's own texture.
    if (Body->mainTexture != live) {
        originalTex = Body->mainTexture;
        // The painter's base surface takes the car's present look, so new strokes lie on top of
        // it.
        if (TexturePainter* p = texturePainter.get(); p && p->baseMaterial)
            p->baseMaterial->mainTexture = Body->mainTexture;
    }
    Body->mainTexture = live;
}

void PaintCar::ExitPaintingCar(tv::Material* Body, tv::GameObject* bodyObj) {
    TexturePainter::isPainting = false;
    DrawCanvas(texturePainter.get(), false);
    ChangeCamera(true, bodyObj);
    if (TexturePainter* p = texturePainter.get()) p->AllRemoveBrushes();
    // Saving copies the baked pixels into this same texture object, so the body comes back with
    // the saved paint, or with its earlier look if nothing was saved.
    if (Body) Body->mainTexture = originalTex;
}

void PaintCar::ChangeCamera(bool isMainCamera, tv::GameObject* TargetObj) {
    // Either way one camera object goes off before the other comes on, so the switch never has
    // both active.
    if (isMainCamera) {
        if (CarCameraPivot) CarCameraPivot->SetActive(false);
        if (MainCamera) MainCamera->SetActive(true);
        return;
    }
    if (MainCamera) MainCamera->SetActive(false);
    if (!CarCameraPivot) return;
    // The rig moves before it is switched on, so it does not appear at its previous place first.
    if (TargetObj) CarCameraPivot->transform()->SetPosition(TargetObj->transform()->position());
    CarCameraPivot->SetActive(true);
}

void PaintCar::ShowMode(const char* label, tv::Color color) {
    if (tv::Text* t = BrushMode_Text.get()) {
        t->text = LanguageLabels::Say(label);
        t->color = color;
    }
}

void PaintCar::ResetBrushes() {
    selectBrush = 0;
    selectDecal = 0;
    isDecal = false;
    if (tv::Image* preview = viewBrush.get(); preview && !brushes.empty()) preview->sprite = brushes[0];
    ShowMode("PAINT", kPaintLabel);
    if (TexturePainter* p = texturePainter.get()) p->SetBrushMode(Painter_BrushMode::PAINT);
}

void PaintCar::ChangeMode() {
    isDecal = !isDecal;
    TexturePainter* p = texturePainter.get();
    if (isDecal) {
        ShowMode("DECAL", kDecalLabel);
        if (p) p->SetBrushMode(Painter_BrushMode::DECAL);
        // Besides bringing a decal into the preview and the painter, this steps forward: after a
        // reset, with 3 decals, it picks index 1.
        ChangeBrush(true);
    } else {
        ShowMode("PAINT", kPaintLabel);
        if (p) p->SetBrushMode(Painter_BrushMode::PAINT);
        ChangeBrush(false);
    }
}

void PaintCar::ChangeBrush(bool RL) {
    // The painter's shared mode chooses the list, not isDecal, so SetBrushMode must have run
    // before this.
    const bool decal = TexturePainter::mode == Painter_BrushMode::DECAL;
    std::vector<tv::Sprite>& pictures = decal ? decals : brushes;
    // A reference, so the step is stored in the index of the current mode and the other mode keeps
    // its place.
    int& index = decal ? selectDecal : selectBrush;
    index = Step(index, RL, static_cast<int>(pictures.size()));
    if (pictures.empty()) return;
    const tv::Sprite& picture = pictures[static_cast<size_t>(index)];
    if (tv::Image* preview = viewBrush.get()) preview->sprite = picture;
    if (TexturePainter* p = texturePainter.get()) {
        p->ChangeBrush(decal, picture);
        // Kept so that SetBrushMode can put this decal back on the cursor when the player returns
        // to decals.
        if (decal) p->cursorDecal = picture;
    }
}

// Returns whether gold was moved: false for a charge the balance does not cover and for a word
// that only refreshes. A balance of 99 is refused, one of 100 goes to 0.
bool PaintCar::PMoneyControl(const std::string& AzaltArttirGuncelle) {
    bool done = false;
    if (AzaltArttirGuncelle == "Azalt") {
        if (Profile::GetInt(ProfileKeys::PMoney) < kPaintFee) {
            TextNote::TextNotification("If you are connected to internet, Click the top right button", 2.5f);
            if (tv::Animator* a = FingerClick_Anim.get()) a->Play("FingerClick");
        } else {
            // The transaction's scope closes before the label below reads the balance.
            Profile::Transaction tx;
            Profile::AddInt(ProfileKeys::PMoney, -kPaintFee);
            done = true;
        }
    } else if (AzaltArttirGuncelle == "Arttir") {
        Profile::Transaction tx;
        Profile::AddInt(ProfileKeys::PMoney, Profile::GetBool(ProfileKeys::VideoADS_RewardMultiply)
                                                 ? kMultipliedVideoReward
                                                 : kVideoReward);
        done = true;
    }
    // Runs on every outcome, a refused charge included, so the label matches the profile.
    CarPaintTextDuzeltme();
    return done;
}

void PaintCar::CarPaintTextDuzeltme() {
    if (tv::Text* t = PMoney_Text.get()) t->text = std::to_string(Profile::GetInt(ProfileKeys::PMoney));
}

void PaintCar::VisitFields(tv::FieldVisitor& v) const {
    v.Field("selectBrush", selectBrush);
    v.Field("selectDecal", selectDecal);
    v.Field("isDecal", isDecal);
}
