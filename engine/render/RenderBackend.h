#pragma once
// What the render system asks of a drawing back end: passes into the screen or a render
// texture, clears, ordered mesh draws, the UI overlay and pixel read-back. The GL back end
// draws; the null back end only remembers clear colours.
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv {

class Mesh;
class Material;
class RenderTexture;
class Texture;
struct UiQuad;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Spot and point lights a drawn part takes, at most: the nearest that reach it.
constexpr int kMaxLocalLights = 6;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4 model{1.f};
    bool twoSided = false;
    // Indices into the pass's SceneLighting::lights.
    std::array<uint16_t, kMaxLocalLights> lights{};
    int lightCount = 0;
    // Within the sun's shadow map: a lit item looks its shadow up.
    bool shadowed = false;
};

// A spot or point light of the pass, in world space. A point light has a cone of -1.
struct LocalLight {
    Vector3 position{0, 0, 0};
    float range = 10;
    Vector3 direction{0, 0, 1};
    float cosOuter = -1, cosInner = -1;
    Color color{1, 1, 1, 1};  // colour × intensity
};

// The sun's shadow map: this many texels a side, over a square this many metres across round
// the camera.
constexpr int kShadowMapSize = 1024;
constexpr float kShadowSpan = 120;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The light of a pass: one sun, ambient light and fog.
struct SceneLighting {
    Vector3 towardSun{0, 1, 0};  // unit, world space
    Color sunColor{0, 0, 0, 1};  // colour × intensity
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f, fogStart = 0, fogEnd = 300;
    // Lit surfaces take the sun's shadow from the map DrawShadowMap drew with `shadowMatrix`
    // (world space into the map's clip space).
    bool shadows = false;
    Matrix4 shadowMatrix{1.f};
    // A sky dome behind the opaque items: a gradient from the horizon (the fog's colour) up to
    // `skyZenith`, the sun's glow, and stars as bright as `stars` (0: none).
    bool sky = false;
    Color skyZenith{0.3f, 0.5f, 0.85f, 1};
    float stars = 0;
    std::vector<LocalLight> lights;
};

// What a frame cost the GPU, counted by the back end: draw calls, triangles drawn and changes of
// drawing state (program, texture, vertex array, blending, culling, depth writes, render target),
// with the bytes it holds for textures (mipmaps included) and vertex and index buffers.
struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;
    int stateChanges = 0;
    long long textureBytes = 0;
    long long bufferBytes = 0;
};

struct ViewSetup {
    Matrix4 view{1.f}, projection{1.f};
    Vector3 eye{0, 0, 0};
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Size of the screen image in pixels (the drawable size of a window).
    virtual void SetScreenSize(int width, int height) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Draws into `target` (null: the screen) within `viewport`, in the target's pixels.
    virtual void BeginPass(RenderTexture* target, const PixelRect& viewport) = 0;
    // Clears the pass's viewport: depth always, colour when given.
    virtual void Clear(std::optional<Color> color) = 0;
    // Items in drawing order; Transparent materials blend.
    virtual void Draw(const ViewSetup& view, const SceneLighting& light, std::span<const DrawItem> items) = 0;
    // The depth seen from the sun of the shadow casters, for the passes after it.
    virtual void DrawShadowMap(const Matrix4& sunViewProjection, std::span<const DrawItem> casters) = 0;
    // Quads in a uiWidth × uiHeight space (origin bottom-left) stretched over the whole screen.
    virtual void DrawUi(std::span<const UiQuad> quads, float uiWidth, float uiHeight) = 0;
    // The pixels of `source` (null: the screen) into `out`, resized to it, rows bottom-up.
    virtual void ReadPixels(const RenderTexture* source, Texture& out) = 0;
    // After the frame's passes: shows the image (window) and frees resources of dead meshes and textures.
    virtual void EndFrame() = 0;
    virtual bool drawsPixels() const = 0;
    // The counts of the last finished frame (zero for a back end that draws nothing).
    const RenderStats& lastFrameStats() const { return lastStats_; }

    // The back end of the running render system, for read-backs outside it; null when none.
    static RenderBackend* Active() { return active_; }
    static void SetActive(RenderBackend* b) { active_ = b; }

protected:
    // The back end counts into `frameStats_` and closes the frame's counts in EndFrame.
    void CloseFrameStats() {
        lastStats_ = frameStats_;
        frameStats_ = {};
    }
    RenderStats frameStats_;

private:
    RenderStats lastStats_;
    static inline RenderBackend* active_ = nullptr;
};

}  // namespace tv
