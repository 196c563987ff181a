/*
 * Turns the registered renderers and lights into back-end calls, camera by camera. Render draws
 * the backdrop quads, then each camera through DrawCamera, then the UI quads, and closes with
 * EndFrame. When the sun casts shadows, DrawCamera gathers sub-meshes twice: against the sun's
 * frustum for the shadow map, then against the camera's own for the picture. The second set gets
 * its local lights, is sorted and goes out as one list. Draw items hold plain pointers to meshes
 * and materials, so these must outlive the back-end call that takes them.
 */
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

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>

namespace tv {
namespace {

// The scene's light this frame from its enabled `lights` and `sun` (the first directional one).
SceneLighting LightingNow(const std::vector<Light*>& lights, const Light* sun) {
    const RenderSettings& s = RenderSettings::Current();
    SceneLighting l;
    if (sun) {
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
    l.sky = s.skyDome;
    l.skyZenith = s.skyColor;
    l.stars = s.stars;
    for (const Light* light : lights) {
        // A light without reach could never pass the gap test in AssignLights, so it is left out
        // here.
        if (light->type == LightType::Directional || light->range <= 0) continue;
        const Vector4 c = light->color.vec() * light->intensity;
        LocalLight local{light->transform()->position(),
                         light->range,
                         light->transform()->forward(),
                         -1,
                         -1,
                         {c.x, c.y, c.z, 1}};
        if (light->type == LightType::Spot) {
            // The clamp keeps the half angle between 0.5 and 89.5 degrees, so a spot's cosines
            // stay above zero, apart from the -1 of a point light. An angle of 60 gives an outer
            // cosine of cos 30° = 0.866 and an inner one of cos 24° = 0.914.
            const float half = glm::radians(std::clamp(light->spotAngle, 1.f, 179.f) / 2);
            local.cosOuter = std::cos(half);
            local.cosInner = std::cos(half * 0.8f);
        }
        l.lights.push_back(local);
    }
    return l;
}

// The sun's view of the square round the camera, a little ahead of it where the player looks;
// the square moves in whole texels so that shadow edges stay still as the camera moves.
Matrix4 SunViewProjection(const Vector3& towardSun, const Camera& camera) {
    // The box reaches 60 m to each side of the centre and 300 m both ways along the sun's
    // direction, so tall or distant casters toward the sun still fall inside.
    constexpr float half = kShadowSpan / 2, depth = 300;
    Vector3 ahead = camera.transform()->forward();
    ahead.y = 0;
    const float length = glm::length(ahead);
    // The centre lies 30 m ahead on the level. A camera looking straight up or down has no level
    // direction, so the square stays on it and nothing is divided by zero.
    const Vector3 centre =
        camera.transform()->position() + (length > 1e-3f ? ahead / length * (half / 2) : Vec3::zero);
    // lookAt needs an up vector that is not parallel to the view direction; within about 8 degrees
    // of the vertical, forward takes over.
    const Vector3 up = std::abs(towardSun.y) > 0.99f ? Vec3::forward : Vec3::up;
    // Looking from the world origin rather than the camera makes this matrix depend on the sun
    // alone. The texel grid below is then fixed in the world, which the rounding relies on.
    const Matrix4 view = glm::lookAtLH(Vec3::zero, -towardSun, up);
    Vector3 c = Vector3(view * Vector4(centre, 1));
    // One texel is 120 / 1024 = 0.117 m, so a centre at x = 10 is 85.33 texels along and snaps to
    // 85, or 9.961 m.
    const float texel = kShadowSpan / kShadowMapSize;
    c.x = std::round(c.x / texel) * texel;
    c.y = std::round(c.y / texel) * texel;
    return glm::orthoLH_NO(c.x - half, c.x + half, c.y - half, c.y + half, c.z - depth, c.z + depth) * view;
}

const Material& DefaultMaterial() {
    static const Material m{"Lit"};
    return m;
}

constexpr float kSortBand = 80;  // metres

// `distance` is in metres for blended parts but a whole band number for opaque ones, so the two
// kinds can only be compared within their own list. `bounds` are in world space.
struct Sorted {
    DrawItem item;
    float distance;
    Bounds bounds;
};

// The sub-meshes `camera` draws that lie inside `frustum`, with their distance from `eye`:
// opaque and transparent ones apart; as shadow casters, the opaque ones of renderers that cast.
void Gather(const Camera& camera, const std::vector<Renderer*>& renderers, const Frustum& frustum,
            const Vector3& eye, bool casters, std::vector<Sorted>& opaque, std::vector<Sorted>& transparent) {
    for (Renderer* r : renderers) {
        if (!camera.Draws(r->gameObject()->layer) || (casters && !r->castShadows)) continue;
        const Mesh* mesh = r->RenderMesh();
        if (!mesh || !mesh->hasVertices()) continue;
        const Matrix4 model = r->RenderMatrix();
        const Bounds bounds = mesh->bounds.Transformed(model);
        if (frustum.Outside(bounds)) continue;
        // Bounds per sub-mesh count only when there is exactly one for each; otherwise each part
        // uses the whole mesh's box, which has already passed the frustum test.
        const bool parts = mesh->subMeshBounds.size() == mesh->subMeshes.size();
        for (int i = 0; i < mesh->subMeshCount(); ++i) {
            const Bounds part =
                parts ? mesh->subMeshBounds[static_cast<size_t>(i)].Transformed(model) : bounds;
            if (parts && frustum.Outside(part)) continue;
            // With two materials and five sub-meshes, sub-meshes 1 to 4 all take material 1. An
            // empty slot falls back to the default below.
            const Material* m =
                r->materials.empty()
                    ? &DefaultMaterial()
                    : r->materials[std::min<size_t>(static_cast<size_t>(i), r->materials.size() - 1)].get();
            if (!m) m = &DefaultMaterial();
            const bool blended = m->blended();
            if (casters && blended) continue;
            // Opaque ones near to far let the depth test skip the shading of hidden pixels (the
            // sun's shadow makes that shading dear), in bands a cell deep: within a band a
            // batch's cells keep their order, and neighbours go in one draw.
            const float own = glm::distance(part.center, eye);
            // Opaque parts at 85 m and 150 m both get band 1 and count as equal in the stable
            // sort, while one at 170 m gets band 2.
            const float distance = blended ? own : std::floor(own / kSortBand);
            (blended ? transparent : opaque).push_back({{mesh, i, m, model, r->twoSided}, distance, part});
        }
    }
}

// Each part takes the nearest spot and point lights whose reach touches its bounds.
void AssignLights(std::vector<Sorted>& parts, const std::vector<LocalLight>& lights) {
    // Items start with a light count of zero, so leaving early is the same as finding no light in
    // reach.
    if (lights.empty()) return;
    std::vector<std::pair<float, uint16_t>> near;
    for (Sorted& s : parts) {
        near.clear();
        // Indices are stored in 16 bits, so lights past index 65535 are not considered.
        for (size_t k = 0; k < lights.size() && k <= UINT16_MAX; ++k) {
            const Vector3 p = lights[k].position;
            // Clamping the light's position to the box gives the box's nearest point. For a box
            // from x = 0 to 4 and a light at x = 7 level with it, the gap is 3; a light inside has
            // a gap of 0.
            const float gap = glm::distance(glm::clamp(p, s.bounds.min(), s.bounds.max()), p);
            if (gap < lights[k].range) near.emplace_back(gap, static_cast<uint16_t>(k));
        }
        const size_t n = std::min(near.size(), static_cast<size_t>(kMaxLocalLights));
        // Pairs compare by gap and then by index, so among equally near lights the earlier one
        // wins and the choice does not flicker.
        std::partial_sort(near.begin(), near.begin() + static_cast<long>(n), near.end());
        s.item.lightCount = static_cast<int>(n);
        for (size_t k = 0; k < n; ++k) s.item.lights[k] = near[k].second;
    }
}

std::vector<DrawItem> Items(std::vector<Sorted>& list) {
    std::vector<DrawItem> items;
    items.reserve(list.size());
    for (const Sorted& s : list) items.push_back(s.item);
    return items;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    RenderBackend::SetActive(backend_.get());
}

RenderSystem::~RenderSystem() {
    // Another system's back end may be the active one by now; only this system's own is withdrawn.
    if (RenderBackend::Active() == backend_.get()) RenderBackend::SetActive(nullptr);
}

// An engine must be current here, since a missing system is added to it. Find is the call that
// copes without one.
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
        // The active pointer moves over first: the assignment below destroys the old back end and
        // empties `backend`. The lists of renderers, lights and cameras carry on unchanged.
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
    const PixelRect screen{0, 0, backend_->screenWidth(), backend_->screenHeight()};
    const float uiWidth = static_cast<float>(screen.width), uiHeight = static_cast<float>(screen.height);
    UiDrawList& ui = UiDrawList::Frame();
    // Backdrops behind the world go on the screen first; a camera clearing only depth draws over them.
    bool screenDrawn = !ui.behind().empty();
    if (screenDrawn) {
        backend_->BeginPass(nullptr, screen);
        backend_->Clear(Color::Black());
        backend_->DrawUi(ui.behind(), uiWidth, uiHeight);
    }
    for (const Camera* camera : Camera::allCameras()) {
        DrawCamera(*camera);
        screenDrawn |= !camera->targetTexture;
    }
    // The last camera may have drawn into a texture or a part of the screen, so the whole screen
    // is made the target again.
    backend_->BeginPass(nullptr, screen);
    // Without a camera on the screen, the UI goes over black rather than over the last frame.
    if (!screenDrawn) backend_->Clear(Color::Black());
    backend_->DrawUi(ui.quads(), uiWidth, uiHeight);
    ui.Clear();
    backend_->EndFrame();
}

void RenderSystem::DrawCamera(const Camera& camera) {
    ViewSetup view{camera.worldToCameraMatrix(), camera.projectionMatrix(), camera.transform()->position()};
    const Light* sun = Light::Sun();
    SceneLighting lighting = LightingNow(lights_, sun);
    std::vector<Sorted> opaque, transparent;
    std::optional<Frustum> sunFrustum;
    // The map has to be ready before the camera's pass begins. Casters are culled by the sun's
    // frustum, so objects behind the camera can still throw shadows into view.
    if (sun && sun->shadows && shadowsEnabled) {
        const Matrix4 sunView = SunViewProjection(lighting.towardSun, camera);
        sunFrustum.emplace(sunView);
        Gather(camera, renderers_, *sunFrustum, view.eye, true, opaque, transparent);
        backend_->DrawShadowMap(sunView, Items(opaque));
        lighting.shadows = true;
        lighting.shadowMatrix = sunView;
        // Without this the casters would be drawn again as visible parts. `transparent` needs no
        // clearing because the caster pass skips blended materials.
        opaque.clear();
    }
    backend_->BeginPass(camera.targetTexture.get(), camera.pixelRect());
    // Only Skybox keeps the dome setting; the other modes switch it off so that it cannot cover
    // their background or what earlier cameras drew.
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            backend_->Clear(RenderSettings::Current().skyColor);
            break;
        case CameraClearFlags::SolidColor:
            lighting.sky = false;
            backend_->Clear(camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            lighting.sky = false;
            backend_->Clear(std::nullopt);
            break;
        case CameraClearFlags::Nothing:
            lighting.sky = false;
            break;
    }
    Gather(camera, renderers_, Frustum(view.projection * view.view), view.eye, false, opaque, transparent);
    // Parts beyond the map skip the lookup. Transparent parts keep the default and take no shadow
    // from the map.
    if (sunFrustum)
        for (Sorted& s : opaque) s.item.shadowed = !sunFrustum->Outside(s.bounds);
    AssignLights(opaque, lighting.lights);
    AssignLights(transparent, lighting.lights);
    // Near to far lets the depth test skip hidden pixels; blended ones must go far to near.
    std::stable_sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    // The key here is the distance in metres to the centre of the part's box, so a pane at 30 m is
    // drawn before one at 12 m.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](auto& a, auto& b) { return a.distance > b.distance; });
    // Blended parts follow so that they mix with finished opaque colours; from here on `opaque`
    // holds both kinds.
    opaque.insert(opaque.end(), transparent.begin(), transparent.end());
    const std::vector<DrawItem> items = Items(opaque);
    backend_->Draw(view, lighting, items);
    // Adds up over the cameras since Render set it to zero; shadow casters are not counted.
    drawn_ += static_cast<int>(items.size());
}

bool RenderSystem::Screenshot(Texture& out) {
    if (!backend_->drawsPixels()) return false;
    backend_->ReadPixels(nullptr, out);
    return true;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    // The starting size does not matter, as ReadPixels resizes the texture.
    Texture shot(1, 1, TextureFormat::RGB24);
    if (!Screenshot(shot)) {
        error = "nothing is drawn: run with a window or with --headless --render";
        return false;
    }
    const std::vector<uint8_t> png = shot.EncodeToPNG();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open stays failed through the write, so this one test covers that
    // and an empty encoding.
    if (png.empty() || !out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// A component is enabled and disabled in pairs (the engine sees to it), so it is in a list once.
void RenderSystem::Add(Renderer& r) { renderers_.push_back(&r); }
void RenderSystem::Remove(Renderer& r) { std::erase(renderers_, &r); }
void RenderSystem::Add(Light& l) { lights_.push_back(&l); }
void RenderSystem::Remove(Light& l) { std::erase(lights_, &l); }
void RenderSystem::Add(Camera& c) { cameras_.push_back(&c); }
void RenderSystem::Remove(Camera& c) { std::erase(cameras_, &c); }

void RenderSystem::SceneUnloading(Scene& scene) {
    // Unloading a scene other than the active one leaves the look alone.
    if (Engine::Current() && &scene == Engine::Current()->activeScene()) RenderSettings::Reset();
}

}  // namespace tv
