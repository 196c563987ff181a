#pragma once
// A view into the scene, drawn each frame into the screen or its target texture. Cameras draw
// in order of `depth` (higher later, so on top). Screen points are in pixels, origin
// bottom-left, as touches report them; view space looks along the object's forward axis.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tv {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view height in world units
    float nearClipPlane = 0.3f, farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    uint32_t cullingMask = ~0u;  // bit n: draw objects on layer n
    float depth = 0;
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
    Vector4 rect{0, 0, 1, 1};                      // x, y, width, height as parts of the target

    // Makes sure the engine has a render system to draw this camera; on and off its list.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera of an active object tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Every enabled camera of the active objects, in drawing order.
    static std::vector<Camera*> allCameras();

    // The target's size in pixels (the screen's without a target texture).
    int targetWidth() const;
    int targetHeight() const;
    PixelRect pixelRect() const;
    float aspect() const;
    bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // x, y in screen pixels; z is the distance in front of the camera in world units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector2& screen) const;

private:
    // Screen pixels to normalised device coordinates of this camera's view.
    Vector2 ScreenToNdc(const Vector2& screen) const;
};

}  // namespace tv
