#pragma once
// The phone's camera, a component of the object "Phone": a camera of its own that draws the
// world into `cameraTexture` while the live view ("PhotoCamera") is shown, and nothing while the
// camera app is closed. It follows the player: behind the car (or motorbike) while driving, over
// the character's shoulder on foot. The shutter reads the picture back as a 24-bit RGB texture and
// plays its sound and flash.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <memory>

namespace tv {
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class Image;
class RenderTexture;
class Texture;
class Transform;
}  // namespace tv
class AICharacterControl;

class PhoneCamera : public tv::Component {
public:
    // --- scene settings
    std::shared_ptr<tv::RenderTexture> cameraTexture;  // its size is the photos' size
    tv::Ref<tv::Camera> phoneCamera;                   // draws into cameraTexture
    tv::Ref<tv::GameObject> liveView;                  // the screen "PhotoCamera"
    tv::Ref<tv::Image> flash;                          // covers the live view; clear at rest
    tv::Ref<tv::AudioSource> shutter;
    std::shared_ptr<tv::AudioClip> shutterSound;
    // Followed on foot where the map has no on-foot character (a stand-in player).
    tv::Ref<tv::GameObject> player;

    static constexpr float kFlashSeconds = 0.3f;

    // Where the camera stands and what it looks at for a player at `t`.
    struct Pose {
        tv::Vector3 position, lookAt;
    };
    static Pose Follow(const tv::Transform& t, bool driving);

    // The picture as it was last drawn, 24-bit RGB; null without a camera texture.
    std::shared_ptr<tv::Texture> Capture() const;
    // The shutter's sound and flash.
    void Shutter();

    void Update() override;
    void LateUpdate() override;

private:
    // The object followed and whether it is a vehicle being driven; null without a player.
    std::pair<const tv::Transform*, bool> Target() const;
    tv::Ref<AICharacterControl> character_;
    float flashLeft_ = 0;
};
