#pragma once
// Draws the frame after the animation pass: every enabled camera in depth order into its
// target (or the screen), with the scene's sun, ambient light and fog, opaque renderers first
// and transparent ones after them from far to near; then the frame's UI over the screen. A sun
// casting shadows first draws its shadow map round each camera. Renderers are culled by sub-mesh
// where the mesh has bounds per sub-mesh (static batches cut into cells). Renderers, lights and
// cameras put themselves on the system's lists while they are enabled on an active object, so a
// frame only visits what it may draw.
#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class Camera;
class Light;
class Renderer;
class Texture;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    // The current engine's system, made with a back end that draws nothing when none was installed.
    static RenderSystem& Get();
    // The current engine's system, or null when none was made.
    static RenderSystem* Find();
    // Gives the engine this back end (replacing the one in use).
    static RenderSystem& Install(Engine& engine, std::unique_ptr<RenderBackend> backend);

    RenderBackend& backend() { return *backend_; }
    // Draws a frame now (the engine calls it at the end of each frame).
    void Render() override;
    // The last drawn frame's screen image; false (out unchanged) when the back end draws nothing.
    bool Screenshot(Texture& out);
    // The last frame as an RGB PNG file; false with `error` set when nothing is drawn or the
    // file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    // Draw items of the last frame, over all cameras.
    int drawnItemCount() const { return drawn_; }
    // What the back end counted for the last frame.
    const RenderStats& stats() const { return backend_->lastFrameStats(); }

    void SceneUnloading(Scene& scene) override;

    // The enabled components of active objects, in the order they were enabled.
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(Camera& c);
    void Remove(Camera& c);
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // The player's choice in the options: the sun's shadows drawn where the sun casts them.
    static inline bool shadowsEnabled = true;

private:
    void DrawCamera(const Camera& camera);

    std::unique_ptr<RenderBackend> backend_;
    int drawn_ = 0;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
};

}  // namespace tv
