#pragma once
// A back end that draws nothing (headless logic runs and tests): read-backs give the colour the
// target was last cleared to.
#include "engine/render/RenderBackend.h"

namespace tv {

class NullBackend : public RenderBackend {
public:
    NullBackend(int width, int height) : width_(width), height_(height) {}
    void SetScreenSize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void BeginPass(RenderTexture* target, const PixelRect&) override { target_ = target; }
    void Clear(std::optional<Color> color) override;
    void Draw(const ViewSetup&, const SceneLighting&, std::span<const DrawItem>) override {}
    void DrawShadowMap(const Matrix4&, std::span<const DrawItem>) override {}
    void DrawUi(std::span<const UiQuad>, float, float) override {}
    void ReadPixels(const RenderTexture* source, Texture& out) override;
    void EndFrame() override {}
    bool drawsPixels() const override { return false; }

private:
    int width_, height_;
    RenderTexture* target_ = nullptr;
    Color screenClear_ = Color::Black();
};

}  // namespace tv
