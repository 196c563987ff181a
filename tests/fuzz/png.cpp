// PNG reading with the game's limits: painted textures and photos from the data folder, the
// latest game's icon from the network.
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tv::Texture t(1, 1, tv::TextureFormat::RGBA32);
    if (t.LoadImage(std::span<const uint8_t>(data, size))) (void)t.GetPixel(t.width() - 1, t.height() - 1);
    return 0;
}
