// The off-screen context's frames: no more than one frame's drawing waits in the driver.
#include "GlFixture.h"
#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

namespace tv::test {
namespace {

class GlFrames : public GlFixture<RenderTest> {
protected:
    void SetUp() override { InstallGl(engine, 320, 180); }

    // A frame slow to rasterise: 60 blended layers over a 2048 × 2048 image, each pixel shaded
    // for every layer.
    void BuildSlowFrame() {
        Camera* cam = NewCamera({0, 0, -5}, {0, 0, 0});
        cam->targetTexture = std::make_shared<RenderTexture>(2048, 2048);
        auto layers = std::make_shared<Mesh>();
        std::vector<uint32_t> triangles;
        for (int i = 0; i < 60; ++i) {
            const float z = static_cast<float>(i) * 0.001f;
            const auto first = static_cast<uint32_t>(layers->positions.size());
            for (const Vector3 corner : {Vector3{-50, -50, z}, {50, -50, z}, {50, 50, z}, {-50, 50, z}})
                layers->positions.push_back(corner);
            for (const uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(first + k);
        }
        layers->subMeshes.push_back(std::move(triangles));
        layers->RecalculateBounds();
        auto glass = std::make_shared<Material>("UnlitTransparent", Color{1, 0, 0, 0.01f});
        GameObject::Create("Layers")->AddComponent<MeshRenderer>(layers, glass)->twoSided = true;
    }
};

TEST_F(GlFrames, EndFrameWaitsForTheFrameBefore) {
    BuildSlowFrame();
    Frames(1);
    context_->EndFrame();
    const GLsync firstDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    Frames(1);
    context_->EndFrame();
    // The first frame is drawn by now; the second may still be drawing.
    EXPECT_EQ(glClientWaitSync(firstDrawn, 0, 0), static_cast<GLenum>(GL_ALREADY_SIGNALED));
    glDeleteSync(firstDrawn);
    glFinish();
}

}  // namespace
}  // namespace tv::test
