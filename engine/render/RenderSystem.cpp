#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <fstream>

namespace tv {
namespace {

SceneLighting LightingNow() {
    const RenderSettings& s = RenderSettings::Current();
    SceneLighting l;
    if (const Light* sun = Light::Sun()) {
        l.towardSun = sun->towardLight();
        const Vector4 c = sun->color.vec() * sun->intensity;
        l.sunColor = {c.x, c.y, c.z, 1};
    }
    l.ambient = s.ambientLight;
    l.fog = s.fog;
    l.fogMode = s.fogMode;
    l.fogColor = s.fogColor;
    l.fogDensity = s.fogDensity;
    l.fogStart = s.fogStartDistance;
    l.fogEnd = s.fogEndDistance;
    return l;
}

const Material& DefaultMaterial() {
    static const Material m{"Lit"};
    return m;
}

struct Sorted {
    DrawItem item;
    float distance;
};

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    RenderBackend::SetActive(backend_.get());
}

RenderSystem::~RenderSystem() {
    if (RenderBackend::Active() == backend_.get()) RenderBackend::SetActive(nullptr);
}

RenderSystem& RenderSystem::Get() {
    if (RenderSystem* sys = Find()) return *sys;
    return Install(*Engine::Current(), std::make_unique<NullBackend>(Screen::width(), Screen::height()));
}

RenderSystem* RenderSystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<RenderSystem>() : nullptr;
}

RenderSystem& RenderSystem::Install(Engine& engine, std::unique_ptr<RenderBackend> backend) {
    if (auto* sys = engine.GetSystem<RenderSystem>()) {
        if (RenderBackend::Active() == sys->backend_.get()) RenderBackend::SetActive(backend.get());
        sys->backend_ = std::move(backend);
        return *sys;
    }
    return *engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
}

void RenderSystem::Render() {
    if (backend_->screenWidth() != Screen::width() || backend_->screenHeight() != Screen::height())
        backend_->SetScreenSize(Screen::width(), Screen::height());
    drawn_ = 0;
    bool screenDrawn = false;
    const std::vector<Renderer*> renderers = GameObject::FindObjectsOfType<Renderer>();
    for (const Camera* camera : Camera::allCameras()) {
        DrawCamera(*camera, renderers);
        screenDrawn |= !camera->targetTexture;
    }
    const PixelRect screen{0, 0, backend_->screenWidth(), backend_->screenHeight()};
    backend_->BeginPass(nullptr, screen);
    // Without a camera on the screen, the UI goes over black rather than over the last frame.
    if (!screenDrawn) backend_->Clear(Color::Black());
    UiDrawList& ui = UiDrawList::Frame();
    backend_->DrawUi(ui.quads(), static_cast<float>(screen.width), static_cast<float>(screen.height));
    ui.Clear();
    backend_->EndFrame();
}

void RenderSystem::DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers) {
    backend_->BeginPass(camera.targetTexture.get(), camera.pixelRect());
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            backend_->Clear(RenderSettings::Current().skyColor);
            break;
        case CameraClearFlags::SolidColor:
            backend_->Clear(camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            backend_->Clear(std::nullopt);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    ViewSetup view{camera.worldToCameraMatrix(), camera.projectionMatrix(), camera.transform()->position()};
    const Frustum frustum(view.projection * view.view);

    std::vector<Sorted> opaque, transparent;
    for (Renderer* r : renderers) {
        if (!r->enabled() || !camera.Draws(r->gameObject()->layer)) continue;
        const Mesh* mesh = r->RenderMesh();
        if (!mesh || mesh->positions.empty()) continue;
        const Bounds bounds = r->worldBounds();
        if (frustum.Outside(bounds)) continue;
        const float distance = glm::distance(bounds.center, view.eye);
        const Matrix4 model = r->RenderMatrix();
        for (int i = 0; i < mesh->subMeshCount(); ++i) {
            const Material* m = r->materials.empty()
                                    ? &DefaultMaterial()
                                    : r->materials[std::min<size_t>(i, r->materials.size() - 1)].get();
            if (!m) m = &DefaultMaterial();
            const DrawItem item{mesh, i, m, model, r->twoSided};
            (m->shader == "Transparent" ? transparent : opaque).push_back({item, distance});
        }
    }
    // Near to far lets the depth test skip hidden pixels; blended ones must go far to near.
    std::stable_sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](auto& a, auto& b) { return a.distance > b.distance; });
    std::vector<DrawItem> items;
    items.reserve(opaque.size() + transparent.size());
    for (const auto* list : {&opaque, &transparent})
        for (const Sorted& s : *list) items.push_back(s.item);
    backend_->Draw(view, LightingNow(), items);
    drawn_ += static_cast<int>(items.size());
}

bool RenderSystem::Screenshot(Texture& out) {
    if (!backend_->drawsPixels()) return false;
    backend_->ReadPixels(nullptr, out);
    return true;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    Texture shot(1, 1, TextureFormat::RGB24);
    if (!Screenshot(shot)) {
        error = "nothing is drawn: run with a window or with --headless --render";
        return false;
    }
    const std::vector<uint8_t> png = shot.EncodeToPNG();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

void RenderSystem::SceneUnloading(Scene& scene) {
    if (Engine::Current() && &scene == Engine::Current()->activeScene()) RenderSettings::Reset();
}

}  // namespace tv
