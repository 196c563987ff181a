#pragma once
// The texture painter of the garage: every touch sample on the car body becomes a sprite (a
// tinted brush dab or a decal picture) in a flat painting space, at the body's texture
// coordinates of the touched point. An orthographic canvas camera draws the body texture as last
// baked plus every sprite into a render texture, which the body shows while painting. After 750
// placement attempts, and when the player saves, the render texture is read back into an ordinary
// texture (the bake) and the sprites go.
//
// The painting space maps a texture point (u, v) to the local point (u - s, v - s, 0), s being
// the canvas camera's orthographic size. Later dabs sit a little nearer the canvas camera, so the
// camera's far-to-near order of blended sprites is the order they were placed in.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProgramWide.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <optional>
#include <vector>

namespace tv {
class Camera;
class ColorPicker;
class Material;
class RenderTexture;
class Slider;
class Texture;
class Toggle;
}  // namespace tv

enum class Painter_BrushMode { PAINT = 0, DECAL = 1 };

class TexturePainter : public tv::Component {
public:
    // A template entity: the loadable prefab and what every later copy takes from it.
    struct Entity {
        std::shared_ptr<const tv::Prefab> prefab;
        tv::Sprite sprite;
        bool flipX = false, flipY = false;
    };
    static constexpr const char* kBrushEntity = "TexturePainter/EntityPrefabs/BrushEntity";
    static constexpr const char* kDecalEntity = "TexturePainter/EntityPrefabs/DecalEntity";
    // The layer of the painting space: only the canvas camera draws it.
    static constexpr int kPaintLayer = 30;
    // Touch rays pass through objects on this layer (the solid stands round the garage's cars).
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int MAX_BRUSH_COUNT = 750;

    tv::Ref<tv::GameObject> brushCursor;  // carries a SpriteRenderer
    tv::Ref<tv::GameObject> brushContainer;
    tv::Ref<tv::Camera> sceneCamera, canvasCam;
    tv::Sprite cursorPaint, cursorDecal;
    std::shared_ptr<tv::RenderTexture> canvasTexture;
    std::shared_ptr<tv::Material> baseMaterial;
    static inline tv::ProgramWide<Painter_BrushMode> mode{Painter_BrushMode::PAINT};
    float brushSize = 1;
    float brushRotation = 0;  // degrees
    tv::Color brushColor = tv::Color::White();
    int brushCounter = 0;
    bool saving = false;
    static inline tv::ProgramWide<bool> isPainting{false};
    static inline tv::ProgramWide<bool> isDoAction{false};
    bool oneClickBrush = true;
    float oneClickTime = 0;
    float maxOneClickTime = 0.25f;
    std::vector<int> silmeAraligi;  // per stroke: index of its first entity, index of its last
    int brushSayisi = 0;
    std::vector<tv::Ref<tv::GameObject>> brushList;
    Entity brushEntity, decalEntity;
    tv::Ref<tv::ColorPicker> colorPicker;
    static inline tv::ProgramWide<bool> isUseableCameraOrbit{true};

    void Awake() override;
    void Update() override;

    void SetBrushMode(Painter_BrushMode brushMode);
    void ChangeBrush(bool isDecal, const tv::Sprite& sprite);
    void SetBrushSize(tv::Slider& slider);
    void SetBrushRotation(tv::Slider& slider);
    void FlipXBrush(tv::Toggle& flip);
    void FlipYBrush(tv::Toggle& flip);
    void RemoveLastBrushes();
    void AllRemoveBrushes();
    void SaveTexture();
    void LoadLastSavedTexture();
    void LoadTexture();
    void ShowCursor();

    void VisitFields(tv::FieldVisitor& v) const override;

private:
    std::optional<tv::Vector3> HitTestUVPosition() const;
    void UpdateBrushCursor();
    void Paint();
    void DoAction();
    void StrokeEndCheck();
    void EndStroke();
    void FollowBrush();
    void SetCursorShown(bool shown);
    tv::SpriteRenderer* CursorSprite() const;
    tv::Routine SaveRoutine(std::shared_ptr<tv::Texture> baked);
};
