/*
 * Works out which pixels a camera covers and how world points map to them and back. An enabled
 * camera is on the RenderSystem's list, which the static lookups search. The matrices are computed
 * afresh on each call, and the aspect ratio and the point conversions share the rounded viewport
 * of pixelRect, so they agree with each other. A point reaches the screen through view, projection
 * and viewport; the way back inverts these into a ray.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <cmath>

namespace tv {

void Camera::Awake() { RenderSystem::Get(); }
void Camera::OnEnable() { RenderSystem::Get().Add(*this); }
void Camera::OnDisable() {
    // Uses Find, not Get, so that disabling a camera when there is no system doesn't ask for one.
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(*this);
}

Camera* Camera::main() {
    const RenderSystem* system = RenderSystem::Find();
    if (!system) return nullptr;
    for (Camera* c : system->cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    const RenderSystem* system = RenderSystem::Find();
    if (!system) return {};
    std::vector<Camera*> out = system->cameras();
    // Stable, so cameras of equal depth keep their order in the system's list; the sort works on a
    // copy.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

PixelRect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    const Vector4 r = glm::clamp(rect, Vector4{0}, Vector4{1});
    const int x = static_cast<int>(std::round(r.x * w)), y = static_cast<int>(std::round(r.y * h));
    // The size is cut at the target's edge: x 0.5 and width 0.8 on 1920 pixels give x 960 and
    // width 960. At least one pixel remains, so aspect() and ScreenToNdc never divide by zero.
    return {x, y, std::max(1, static_cast<int>(std::round(std::min(r.z, 1 - r.x) * w))),
            std::max(1, static_cast<int>(std::round(std::min(r.w, 1 - r.y) * h)))};
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Built with unit scale, so scaling the camera's object doesn't stretch the view.
    return glm::inverse(TRS(transform()->position(), transform()->rotation(), Vec3::one));
}

Matrix4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, as equal planes would divide by zero in the
    // projection: near 0.3 with far 0 gives far 0.3003.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n * 1.001f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.f)), aspect(), n, f);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    // In perspective, w is the view depth, which is zero in the camera's own plane; such a point
    // lands at the centre of the viewport.
    const Vector2 ndc = std::abs(clip.w) > 1e-12f ? Vector2(clip) / clip.w : Vector2(0);
    const PixelRect r = pixelRect();
    return {static_cast<float>(r.x) + (ndc.x + 1) * 0.5f * static_cast<float>(r.width),
            static_cast<float>(r.y) + (ndc.y + 1) * 0.5f * static_cast<float>(r.height), view.z};
}

Vector2 Camera::ScreenToNdc(const Vector2& screen) const {
    const PixelRect r = pixelRect();
    return {(screen.x - static_cast<float>(r.x)) / static_cast<float>(r.width) * 2 - 1,
            (screen.y - static_cast<float>(r.y)) / static_cast<float>(r.height) * 2 - 1};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray ray = ScreenPointToRay(Vector2(screen));
    // The ray starts on the near plane; walk on until the view depth is screen.z.
    const Vector3 fwd = transform()->forward();
    // A slanted ray covers less depth than length. Starting at depth 0.3 with along = 0.5,
    // reaching depth 10 takes (10 - 0.3) / 0.5 = 19.4 units.
    const float startDepth = glm::dot(ray.origin - transform()->position(), fwd);
    const float along = glm::dot(ray.direction, fwd);
    return ray.GetPoint((screen.z - startDepth) / along);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector2 ndc = ScreenToNdc(screen);
    const Matrix4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    // Depth -1 is the near plane and 1 the far one, matching the NO projections above; changing
    // one means changing the other.
    const Vector4 a = inv * Vector4(ndc, -1, 1), b = inv * Vector4(ndc, 1, 1);
    const Vector3 nearPoint = Vector3(a) / a.w, farPoint = Vector3(b) / b.w;
    return {nearPoint, Normalized(farPoint - nearPoint)};
}

}  // namespace tv
