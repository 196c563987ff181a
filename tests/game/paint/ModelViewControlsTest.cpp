/*
 * Feeds injected touches to an orbit camera and checks the angles and distances it derives from
 * them. One finger changes yaw (xDeg) and pitch (yDeg), two fingers change desiredDistance, and
 * the camera then moves to its place behind the pivot over several frames. The fixture sets all
 * fields before the first frame, since the starting distance is clamped there. The expected
 * numbers rest on a 1280 × 720 screen and frames of 1/60 s.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/paint/ModelViewControls.h"
#include "game/paint/TexturePainter.h"

#include <glm/gtc/quaternion.hpp>

namespace tv::test {
namespace {

class ModelViewControlsTest : public GameTest {
protected:
    ModelViewControlsTest() {
        pivot = GameObject::Create("CarCameraPivot");
        pivot->transform()->SetPosition({0, 1, 0});
        cam = GameObject::Create("Camera", pivot->transform());
        orbit = pivot->AddComponent<ModelViewControls>();
        orbit->targetObject = pivot;
        orbit->camObject = cam;
        orbit->yMinLimit = 0;
        orbit->yMaxLimit = 80;
        orbit->yDeg = 20;
        orbit->sensitivity = 1;
        orbit->minDistance = 3;
        orbit->maxDistance = 9;
        orbit->desiredDistance = 20;  // clamped at start
        Frames(1);
    }
    // One finger from `from`, moved by `by` over one frame, then lifted.
    void Drag(Vector2 from, Vector2 by) {
        // Each phase needs a frame of its own to be seen. The finger lifts where it last moved to,
        // so the end adds no movement.
        Input::InjectTouch(0, TouchPhase::Began, from);
        Frames(1);
        Input::InjectTouch(0, TouchPhase::Moved, from + by);
        Frames(1);
        Input::InjectTouch(0, TouchPhase::Ended, from + by);
        Frames(1);
    }
    GameObject *pivot, *cam;
    ModelViewControls* orbit;
};

TEST_F(ModelViewControlsTest, StartClampsTheDistance) { EXPECT_FLOAT_EQ(orbit->currentDistance, 9); }

TEST_F(ModelViewControlsTest, ADragTurnsByTheMovementOverTheScreenPerSecond) {
    // 64 px across a 1280 px screen in 1/60 s: 0.05 / (1/60) = 3 degrees of yaw at sensitivity 1.
    Drag({640, 360}, {64, 0});
    EXPECT_NEAR(orbit->xDeg, 3, 1e-3);
    EXPECT_NEAR(orbit->yDeg, 20, 1e-3);
    // 36 px up a 720 px screen: pitch falls by 3 degrees.
    Drag({640, 360}, {0, 36});
    EXPECT_NEAR(orbit->yDeg, 17, 1e-3);
    // The angle of the rotation left between actual and expected, in radians, so it is near 0 when
    // the pivot really has the pitch and yaw of the fields.
    EXPECT_NEAR(glm::angle(pivot->transform()->rotation() * glm::inverse(Euler(17, 3, 0))), 0, 1e-3);
}

TEST_F(ModelViewControlsTest, TheLeftFifthOfTheScreenNeverTurns) {
    Drag({256, 360}, {0, 0});  // lands exactly on the edge (1280 / 5) ...
    Input::InjectTouch(0, TouchPhase::Began, {100, 360});
    Frames(1);
    // The edge still belongs to the left fifth. If this counted, 156 px would give 156 / 1280 ×
    // 60, about 7.3 degrees of yaw.
    Input::InjectTouch(0, TouchPhase::Moved, {256, 300});  // ... and a drag ending on it
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, {256, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->xDeg, 0);
    EXPECT_FLOAT_EQ(orbit->yDeg, 20);
}

TEST_F(ModelViewControlsTest, APainterStrokeHoldsTheView) {
    TexturePainter::isUseableCameraOrbit = false;
    // The same drag turns by 3 degrees when the flag allows it.
    Drag({640, 360}, {64, 0});
    EXPECT_FLOAT_EQ(orbit->xDeg, 0);
}

TEST_F(ModelViewControlsTest, PitchStaysWithinTheLimits) {
    orbit->sensitivity = 3;
    // 600 / 720 × 60 × 3 = 150 degrees down from 20, far past the lower limit; the second drag
    // asks for 170 up from 0, past the upper one.
    Drag({640, 100}, {0, 600});
    EXPECT_FLOAT_EQ(orbit->yDeg, 0);
    Drag({640, 700}, {0, -680});
    EXPECT_FLOAT_EQ(orbit->yDeg, 80);
}

TEST_F(ModelViewControlsTest, PinchingInMovesOutAndSpreadingComesCloser) {
    orbit->desiredDistance = 6;
    auto pinch = [&](float fromWidth, float toWidth) {
        Input::InjectTouch(0, TouchPhase::Began, {640 - fromWidth / 2, 360});
        Input::InjectTouch(1, TouchPhase::Began, {640 + fromWidth / 2, 360});
        Frames(1);
        Input::InjectTouch(0, TouchPhase::Moved, {640 - toWidth / 2, 360});
        Input::InjectTouch(1, TouchPhase::Moved, {640 + toWidth / 2, 360});
        Frames(1);
        Input::InjectTouch(0, TouchPhase::Ended, {640 - toWidth / 2, 360});
        Input::InjectTouch(1, TouchPhase::Ended, {640 + toWidth / 2, 360});
        Frames(1);
    };
    pinch(256, 128);  // first pinch: last width 0 is narrower, so it comes closer by 0.1 × 2
    EXPECT_NEAR(orbit->desiredDistance, 5.8f, 1e-4);
    // Set by hand so that the outcome does not hang on the first pinch. Widths are compared as
    // fractions of the screen: 128 px is 0.1, less than 0.5. The step is 0.2 both times, however
    // far the fingers move.
    orbit->lastDistance = 0.5f;
    pinch(640, 128);  // narrower than 0.5: out by 0.1 × 2
    EXPECT_NEAR(orbit->desiredDistance, 6.0f, 1e-4);
}

TEST_F(ModelViewControlsTest, TheCameraSettlesBehindThePivotLookingAtIt) {
    orbit->xDeg = 90;
    // Five seconds for the camera to settle. With pitch 20 and yaw 90 it should end near (-8.46,
    // 4.08, 0), above and behind the pivot at (0, 1, 0).
    Frames(300);
    const Vector3 expected = pivot->transform()->position() - (Euler(20, 90, 0) * Vec3::forward) * 9.f;
    EXPECT_LT(Distance(cam->transform()->position(), expected), 0.05f);
    EXPECT_LT(
        Angle(cam->transform()->forward(), pivot->transform()->position() - cam->transform()->position()),
        0.5f);
    EXPECT_NEAR(orbit->currentDistance, 9, 1e-3);
}

}  // namespace
}  // namespace tv::test
