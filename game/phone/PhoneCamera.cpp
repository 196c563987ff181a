/*
 * Moves the phone's camera with the player and turns what it drew into photos. On each LateUpdate,
 * Target picks the object to follow, Follow works out a pose from its transform, and the camera is
 * placed there, but only while the live view is active. Capture and Shutter are separate, so a
 * caller can make sure it has a picture before the flash fires. Shutter starts a countdown that
 * Update then fades out.
 */
#include "game/phone/PhoneCamera.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/character/AICharacterControl.h"
#include "packages/motorbike/BikeController.h"
#include "packages/vehicle/CarController.h"

#include <algorithm>

namespace {
constexpr float kFlashAlpha = 0.85f;
}  // namespace

PhoneCamera::Pose PhoneCamera::Follow(const tv::Transform& t, bool driving) {
    const tv::Vector3 at = t.position(), ahead = t.forward(), up = tv::Vec3::up;
    // For a car at the origin facing along +Z, the eye is at (0, 2.4, -6.5) and looks at (0, 1,
    // 2).
    if (driving) return {at - ahead * 6.5f + up * 2.4f, at + up * 1.f + ahead * 2.f};
    // Over the right shoulder, looking ahead past the character's side.
    const tv::Vector3 shoulder = t.right() * 0.75f;
    // The shoulder offset is added to both points, so the view runs parallel to the character's
    // heading instead of crossing it.
    return {at - ahead * 1.8f + shoulder + up * 1.75f, at + shoulder + up * 1.4f + ahead * 8.f};
}

std::pair<const tv::Transform*, bool> PhoneCamera::Target() const {
    if (const AICharacterControl* c = character_.get()) {
        if (c->isSitting) {
            const tv::Component* vehicle = c->currentVehicle == "Bike"
                                               ? static_cast<const tv::Component*>(c->playerBike.get())
                                               : static_cast<const tv::Component*>(c->playerCar.get());
            if (vehicle) return {vehicle->transform(), true};
        }
        // Also reached by a seated character whose vehicle reference is empty, which then gets the
        // on-foot pose.
        return {c->transform(), false};
    }
    return {player ? player->transform() : nullptr, false};
}

void PhoneCamera::LateUpdate() {
    if (!phoneCamera) return;
    const bool open = liveView && liveView->activeInHierarchy();
    if (phoneCamera->enabled() != open) phoneCamera->SetEnabled(open);
    if (!open) return;
    // Looked for while the app is open, so a character made after the phone is found too.
    if (!character_) character_ = tv::GameObject::FindObjectOfType<AICharacterControl>();
    const auto [target, driving] = Target();
    if (!target) return;
    const Pose pose = Follow(*target, driving);
    tv::Transform* eye = phoneCamera->transform();
    eye->SetPosition(pose.position);
    eye->LookAt(pose.lookAt);
}

void PhoneCamera::Update() {
    if (flashLeft_ <= 0 || !flash) return;
    // Unscaled time keeps the fade running when game time is slowed or stopped. The clamp makes
    // the last step write an alpha of exactly 0; halfway, with 0.15 s left, it is 0.425.
    flashLeft_ = std::max(0.f, flashLeft_ - tv::Time::unscaledDeltaTime);
    flash->color.a = kFlashAlpha * flashLeft_ / kFlashSeconds;
}

std::shared_ptr<tv::Texture> PhoneCamera::Capture() const {
    if (!cameraTexture) return nullptr;
    auto picture = std::make_shared<tv::Texture>(cameraTexture->width(), cameraTexture->height(),
                                                 tv::TextureFormat::RGB24);
    cameraTexture->ReadPixels(*picture);
    return picture;
}

void PhoneCamera::Shutter() {
    if (shutter && shutterSound) shutter->PlayOneShot(shutterSound);
    if (!flash) return;
    flashLeft_ = kFlashSeconds;
    flash->color.a = kFlashAlpha;
}
