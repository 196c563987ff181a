#pragma once
// The OpenGL 3.3 core back end (libepoxy). The screen is an image of its own (a framebuffer
// object of the screen size), so screenshots read the same pixels in a window and off-screen;
// with a window, EndFrame copies it to the window's framebuffer.
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace tv {

class GlBackend : public RenderBackend {
public:
    // Needs a current GL 3.3 context. Null with `error` set when the shaders or the screen image fail.
    static std::unique_ptr<GlBackend> Create(int width, int height, bool presentToWindow, std::string& error);
    ~GlBackend() override;

    void SetScreenSize(int width, int height) override;
    int screenWidth() const override;
    int screenHeight() const override;
    void BeginPass(RenderTexture* target, const PixelRect& viewport) override;
    void Clear(std::optional<Color> color) override;
    void Draw(const ViewSetup& view, const SceneLighting& light, std::span<const DrawItem> items) override;
    void DrawShadowMap(const Matrix4& sunViewProjection, std::span<const DrawItem> casters) override;
    void DrawUi(std::span<const UiQuad> quads, float uiWidth, float uiHeight) override;
    void ReadPixels(const RenderTexture* source, Texture& out) override;
    void EndFrame() override;
    bool drawsPixels() const override { return true; }

    // GPU objects held for meshes and textures (tests check that dead ones are freed).
    size_t cachedMeshCount() const;
    size_t cachedTextureCount() const;

private:
    struct Impl;
    explicit GlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
