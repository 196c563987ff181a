/*
 * Checks the quad a sprite renderer builds from its texture rectangle, and that later edits reach
 * the mesh on the next RenderMesh call.
 */
#include "RenderFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace tv::test {
namespace {

TEST_F(RenderTest, SpriteQuadCoversItsRectangleAndFlips) {
    auto* s = GameObject::Create("Sign")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(s->RenderMesh(), nullptr);  // no texture yet
    s->sprite.texture = std::make_shared<Texture>(64, 32);
    s->sprite.rect = {16, 0, 32, 16};
    s->sprite.pixelsPerUnit = 16;
    s->sprite.pivot = {0, 0};
    const Mesh* m = s->RenderMesh();
    ASSERT_NE(m, nullptr);
    // 32 by 16 pixels at 16 per unit make 2 by 1 units, and pivot (0, 0) puts the minimum corner
    // at the origin.
    EXPECT_EQ(m->bounds.min(), Vector3(0, 0, 0));
    EXPECT_EQ(m->bounds.max(), Vector3(2, 1, 0));
    // The rectangle is divided by the texture size: 16 / 64 = 0.25 and (16 + 32) / 64 = 0.75
    // across, 16 / 32 = 0.5 up.
    EXPECT_EQ(m->uvs[0], Vector2(0.25f, 0));
    EXPECT_EQ(m->uvs[2], Vector2(0.75f, 0.5f));
    EXPECT_EQ(s->material()->mainTexture, s->sprite.texture);

    const unsigned before = m->version();
    s->flipX = true;
    s->color = Color::Red();
    m = s->RenderMesh();
    EXPECT_GT(m->version(), before);
    // Corner 0 now carries the other edge's u of 0.75, while its v stays 0.
    EXPECT_EQ(m->uvs[0], Vector2(0.75f, 0));
    EXPECT_EQ(m->colors[0], Color::Red());
}

}  // namespace
}  // namespace tv::test
