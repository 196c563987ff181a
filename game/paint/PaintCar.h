#pragma once
// The painting screen's controller, on the object "PaintScreen": opening and closing painting on
// the touched car's body, the painting camera and the garage camera, the brush and decal pictures
// with the mode and the preview, and the gold balance shown on the screen with its charge
// ("Azalt") and video reward ("Arttir").
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgramWide.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace tv {
class Animator;
class ColorPicker;
class Image;
class Material;
class RenderTexture;
class Text;
class Texture;
}  // namespace tv
class TexturePainter;

class PaintCar : public tv::Component {
public:
    static constexpr int kPaintFee = 100;
    static constexpr int kVideoReward = 100, kMultipliedVideoReward = 300;

    std::shared_ptr<tv::RenderTexture> paintTex;  // what the body shows while painting
    tv::Ref<TexturePainter> texturePainter;
    // The texture the body showed when painting opened; it gets it back when painting closes.
    static inline tv::ProgramWide<std::shared_ptr<tv::Texture>> originalTex;
    std::vector<tv::Sprite> brushes, decals;  // in the order the arrows step through them
    tv::Ref<tv::Image> viewBrush;
    int selectBrush = 0, selectDecal = 0;
    tv::Ref<tv::ColorPicker> colorPicker;
    // The car viewing rig (it carries ModelViewControls) and the garage camera object.
    tv::Ref<tv::GameObject> CarCameraPivot;
    tv::Ref<tv::GameObject> MainCamera;
    bool isDecal = false;
    tv::Ref<tv::Text> BrushMode_Text, PMoney_Text;
    tv::Ref<tv::Animator> FingerClick_Anim;

    void Start() override;
    void OnEnable() override;

    void EnterPaintingCar(tv::Material* Body, tv::GameObject* bodyObj);
    void ExitPaintingCar(tv::Material* Body, tv::GameObject* bodyObj);
    // true: back to the garage camera. false: the viewing rig goes to TargetObj and shows it.
    void ChangeCamera(bool isMainCamera, tv::GameObject* TargetObj);
    void ChangeMode();
    void ChangeBrush(bool RL);
    void ResetBrushes();
    // "Azalt": charge the painting fee; "Arttir": pay the video reward; anything else refreshes
    // the label only. Each change of the gold is one profile transaction.
    bool PMoneyControl(const std::string& AzaltArttirGuncelle);
    void CarPaintTextDuzeltme();

    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void ShowMode(const char* label, tv::Color color);
    void UpdatePreviewColor();
};
