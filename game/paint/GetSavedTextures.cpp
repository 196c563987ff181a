/*
 * Refills the given textures in place, so whatever already holds them shows the saved paint
 * without being reassigned.
 */
#include "game/paint/GetSavedTextures.h"

#include "engine/render/Texture.h"
#include "game/paint/BodyTextureFile.h"
#include "game/profile/Profile.h"

void GetSavedTextures::Start() {
    for (const auto& texture : {CarTexture1, CarTexture2, CarTexture3})
        if (texture && Profile::GetBool(texture->name))
            BodyTextureFile::ReadFile(texture->name + ".png", *texture);
}
