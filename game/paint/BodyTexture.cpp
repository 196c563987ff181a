/*
 * Reads the car's saved file into a fresh texture at start and puts it on the body's material only
 * after the read succeeded.
 */
#include "game/paint/BodyTexture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/paint/BodyTextureFile.h"

#include <memory>
#include <string_view>

std::string BodyTexture::CarName() const {
    const tv::Transform* car = transform()->parent();
    if (car && gameObject()->name != "Body") car = car->parent();
    if (!car) return {};
    std::string name = car->name();
    constexpr std::string_view kClone = "(Clone)";
    // "i8_withDoor(Clone)" becomes "i8_withDoor", whose file is "i8_withDoor_Texture.png".
    if (name.ends_with(kClone)) name.resize(name.size() - kClone.size());
    return name;
}

void BodyTexture::Start() {
    auto* r = GetComponent<tv::Renderer>();
    tv::Material* material = r ? r->material() : nullptr;
    const std::string car = CarName();
    if (!material || car.empty()) return;
    // The size is only a starting one, since a successful read takes over the file's own.
    auto texture = std::make_shared<tv::Texture>(kSize, kSize, tv::TextureFormat::RGB24);
    if (!BodyTextureFile::Read(car, *texture)) return;
    texture->name = car + "_Texture";
    material->mainTexture = std::move(texture);
}
