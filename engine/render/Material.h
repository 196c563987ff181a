#pragma once
// How a surface is drawn: a shader by name, a colour and an optional main texture.
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace tv {

class Texture;

class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string shaderName, Color c = Color{1, 1, 1, 1})
        : shader(std::move(shaderName)), color(c) {}

    std::string name;
    // "Lit" (sun + ambient + fog), "Unlit", "Transparent" (alpha blended, unlit), "Emissive".
    std::string shader = "Lit";
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> mainTexture;
};

}  // namespace tv
