#pragma once
// Loads saved car textures into the textures set on it when it starts: for each of the three
// whose profile flag (the texture's name) is set, the file named the texture's name + ".png".
#include "engine/core/Component.h"

#include <memory>

namespace tv {
class Texture;
}

class GetSavedTextures : public tv::Component {
public:
    std::shared_ptr<tv::Texture> CarTexture1, CarTexture2, CarTexture3;

    void Start() override;
};
