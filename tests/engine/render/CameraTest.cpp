/*
 * Checks how a camera turns world points into screen pixels and rays and back, under perspective
 * and orthographic projection, and how its viewport becomes a pixel rectangle. Camera lookup is
 * tested through enabled state, tag and depth. The expected pixels follow from a 320 × 180 screen,
 * except where a target texture replaces it.
 */
#include "RenderFixture.h"

#include "engine/render/RenderTexture.h"

#include <glm/geometric.hpp>

namespace tv::test {
namespace {

struct Projection {
    const char* name;
    bool orthographic;
};

class CameraProjection : public RenderTest, public ::testing::WithParamInterface<Projection> {};

TEST_P(CameraProjection, ScreenAndWorldPointsRoundTrip) {
    Camera* cam = NewCamera({3, 4, -10}, {0, 0, 0});
    cam->orthographic = GetParam().orthographic;
    // Covers x from 80 to 240 of 320 pixels, so its centre is still at 160.
    cam->rect = {0.25f, 0, 0.5f, 1};  // a viewport off the screen's corner
    for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{-2, 1, 5}, Vector3{4, -1, 2}}) {
        const Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(glm::distance(cam->ScreenToWorldPoint(screen), world), 0.f, 1e-3f);
        const Ray ray = cam->ScreenPointToRay(Vector2(screen));
        // The point lies on the ray through its screen point.
        const Vector3 toPoint = world - ray.origin;
        EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.f, 1e-3f);
        // The cross product is also zero for a point behind the ray's origin, so the sign is
        // checked too.
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.f);
    }
    // The viewport's centre looks straight along the camera's forward axis.
    const Ray centre = cam->ScreenPointToRay({160, 90});
    EXPECT_NEAR(glm::dot(centre.direction, cam->transform()->forward()), 1.f, 1e-4f);
    // A screen point's z is its distance along the forward axis in world units, in both
    // projections.
    EXPECT_NEAR(cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 7.f).z,
                7.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Both, CameraProjection,
                         ::testing::Values(Projection{"perspective", false},
                                           Projection{"orthographic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = NewCamera({0, 0, -10}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 2;
    // Two units fill the 90 pixels above the centre, so y = 2 lands on 90 + 2 * 45 = 180.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 2, 0}).y, 180.f, 1e-3f);
    EXPECT_NEAR(cam->WorldToScreenPoint({-2 * 320.f / 180.f, 0, 0}).x, 0.f, 1e-3f);
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneTaggedMain) {
    Camera* other = NewCamera({0, 0, 0}, {0, 0, 1}, "Other");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = NewCamera({0, 0, 0}, {0, 0, 1});
    Camera* b = NewCamera({0, 0, 0}, {0, 0, 1});
    a->gameObject()->tag = b->gameObject()->tag = "MainCamera";
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->depth = -1;
    other->depth = 2;
    // Lowest depth comes first, whatever the order of creation, and the disabled camera is left
    // out.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, other}));
}

TEST_F(RenderTest, TargetTextureSetsThePixelSize) {
    Camera* cam = NewCamera({0, 0, 0}, {0, 0, 1});
    cam->targetTexture = std::make_shared<RenderTexture>(64, 32);
    cam->rect = {0.5f, 0.5f, 1, 1};  // clipped to the target
    // Unclipped, the rectangle would run from (32, 16) to (96, 48); the 64 × 32 target cuts it to
    // 32 × 16.
    const PixelRect r = cam->pixelRect();
    EXPECT_EQ(r.x, 32);
    EXPECT_EQ(r.y, 16);
    EXPECT_EQ(r.width, 32);
    EXPECT_EQ(r.height, 16);
}

}  // namespace
}  // namespace tv::test
