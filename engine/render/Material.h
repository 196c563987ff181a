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
    // "Lit" (sun with its shadow + ambient + fog), "Unlit" (fog only), "Transparent" (alpha
    // blended, lit by the sun and ambient, fogged: glass, water), "UnlitTransparent" (alpha
    // blended, fogged: sprites, particles, pools of light), "Emissive" (the colour as it is).
    std::string shader = "Lit";
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> mainTexture;

    // Drawn after the opaque surfaces, far to near, blending over them.
    bool blended() const { return shader == "Transparent" || shader == "UnlitTransparent"; }
};

}  // namespace tv
