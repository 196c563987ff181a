#pragma once
// A small dressable figure: "Figure" holding a two-bone "Armature" and "Male" with the ten
// clothing categories (four items each) and the bare body parts. Every part is a skinned quad
// with its own one-colour texture; the fourth item of each category is empty, as "nothing worn".
#include "../GameTest.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/profile/ProfileKeys.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tv::test {

class FigureTest : public GameTest {
protected:
    static inline const std::vector<std::string> kBodyParts = {
        "Body_1", "Body_Arm_1", "Body_Hands_1", "Body_Hands_2", "Body_Legs_1", "Body_Legs_2", "Body_Feets_1"};

    // Loads a scene named `sceneName` holding the figure; `dress` adds components to it while
    // the scene builds (their Awake runs after the build, as in a real scene).
    void Load(const std::string& sceneName, std::function<void(GameObject&)> dress) {
        Engine::RegisterScene(sceneName, [this, dress](Scene&) {
            figure_ = BuildFigure();
            dress(*figure_);
        });
        ASSERT_TRUE(app_->engine().LoadSceneNow(sceneName));
    }

    GameObject* Part(const std::string& name) const { return GameObject::FindAny(name); }
    bool Shown(const std::string& name) const {
        GameObject* g = Part(name);
        return g && g->activeSelf();
    }

    // Each part's own colour, distinct by its order of creation.
    static Color PartColor(int serial) {
        return {static_cast<float>(serial % 7) / 6.f, static_cast<float>(serial % 5) / 4.f,
                static_cast<float>(serial % 3) / 2.f, 1};
    }

    GameObject* figure_ = nullptr;
    std::vector<Transform*> bones_;
    int serial_ = 0;

private:
    GameObject* BuildFigure() {
        GameObject* root = GameObject::Create("Figure");
        GameObject* hips =
            GameObject::Create("Hips", GameObject::Create("Armature", root->transform())->transform());
        GameObject* spine = GameObject::Create("Spine", hips->transform());
        spine->transform()->SetLocalPosition({0, 0.5f, 0});
        bones_ = {hips->transform(), spine->transform()};
        Transform* male = GameObject::Create("Male", root->transform())->transform();
        for (const char* category : ProfileKeys::ClothCategories) {
            Transform* holder = GameObject::Create(category, male)->transform();
            for (int i = 1; i <= 4; ++i)
                AddPart(std::string(category) + "_" + std::to_string(i), holder, i < 4);
        }
        Transform* body = GameObject::Create("Body", male)->transform();
        for (const std::string& name : kBodyParts) AddPart(name, body, true);
        return root;
    }

    void AddPart(const std::string& name, Transform* parent, bool drawn) {
        GameObject* part = GameObject::Create(name, parent);
        auto* r = part->AddComponent<SkinnedMeshRenderer>();
        r->bones = bones_;
        r->rootBone = bones_.front();
        auto mesh = std::make_shared<Mesh>();
        if (drawn) {
            // A quad whose texture coordinates run a little outside 0..1 at one corner, as
            // exported meshes sometimes do; the lower vertices follow the hips, the upper the spine.
            mesh->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
            mesh->uvs = {{0, 0}, {1, 0}, {1.2f, 1}, {0, 1}};
            mesh->boneWeights = {{{0, 0, 0, 0}, {1, 0, 0, 0}},
                                 {{0, 0, 0, 0}, {1, 0, 0, 0}},
                                 {{1, 0, 0, 0}, {1, 0, 0, 0}},
                                 {{1, 0, 0, 0}, {1, 0, 0, 0}}};
            mesh->bindPoses = {Matrix4{1.f}, glm::inverse(bones_[1]->localToWorldMatrix())};
            mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
            mesh->RecalculateBounds();
        }
        r->sharedMesh = mesh;
        auto material = std::make_shared<Material>("Lit");
        if (drawn) {
            auto texture = std::make_shared<Texture>(8, 8);
            const Color c = PartColor(serial_++);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, c);
            texture->Apply();
            material->mainTexture = texture;
        }
        r->SetMaterial(material);
    }
};

}  // namespace tv::test
