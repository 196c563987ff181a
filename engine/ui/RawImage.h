#pragma once
// A texture shown as it is (a camera's render texture, a photo), with the part of it to show.
#include "engine/ui/Graphic.h"

#include <memory>

namespace tv {

class Texture;

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    // The texture's part in texture coordinates: x, y, width, height.
    Vector4 uvRect{0, 0, 1, 1};

    void Populate(std::vector<UiQuad>& out, const UiRect& rect, float pixelsPerUnit) override;
};

}  // namespace tv
