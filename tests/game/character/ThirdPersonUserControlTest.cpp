/*
 * Feeds the stick and the jump button to the on-foot character and checks the movement vector and
 * the jump that result. Tests load the yard, set the input, run a few frames and read the user
 * control or the motor. Those that push the stick centre it again at the end.
 */
#include "OnFootFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace tv::test {
namespace {

TEST_F(OnFootTest, WithoutACameraTheStickMovesInWorldAxes) {
    Load();
    auto* input = human->GetComponent<ThirdPersonUserControl>();
    EXPECT_FALSE(input->m_Cam);
    Input::SetStick(1, 0.5f);
    Frames(3);
    EXPECT_NEAR(input->m_Move.x, 1, 1e-5f);
    EXPECT_NEAR(input->m_Move.z, 0.5f, 1e-5f);
    Input::SetStick(0, 0);
}

TEST_F(OnFootTest, TheStickMovesRelativeToTheOnFootCamera) {
    Load();
    GameObject* rig = control->MultipurposeCameraRig.get();
    GameObject* pivot = GameObject::Create("Pivot", rig->transform());
    GameObject* camera = GameObject::Create("MainCamera", pivot->transform());
    camera->tag = "MainCamera";
    // Looking east and down: the push forward walks east, on the ground.
    camera->transform()->SetRotation(Euler(30, 90, 0));
    auto* input = human->GetComponent<ThirdPersonUserControl>();
    // Load has already run the first Start, before this camera existed, so Start is called again
    // to pick it up.
    input->Start();
    ASSERT_EQ(input->m_Cam.get(), camera);
    Input::SetStick(0, 1);
    Frames(3);
    // The downward pitch is removed and the length restored: with 30 degrees kept, x would be
    // about 0.87 and y -0.5.
    EXPECT_NEAR(input->m_CamForward.x, 1, 1e-4f);
    EXPECT_NEAR(input->m_CamForward.y, 0, 1e-4f);
    EXPECT_NEAR(input->m_Move.x, 1, 1e-4f);
    EXPECT_NEAR(input->m_Move.z, 0, 1e-4f);
    Input::SetStick(0, 0);
}

TEST_F(OnFootTest, WithoutAMainCameraItWarns) {
    Load();
    EXPECT_TRUE(Log::Contains("Warning: no main camera found."));
}

TEST_F(OnFootTest, TheJumpButtonMakesTheCharacterJumpOnce) {
    Load();
    Frames(30);  // standing on the ground
    auto* motor = human->GetComponent<ThirdPersonCharacter>();
    ASSERT_TRUE(motor->isGrounded());
    Input::SetVirtualButton("Jump", true);
    Frames(2);
    Input::SetVirtualButton("Jump", false);
    // The request has been cleared by now, so one press does not linger as a second jump.
    EXPECT_FALSE(human->GetComponent<ThirdPersonUserControl>()->m_Jump);
    Frames(10);
    EXPECT_GT(human->transform()->position().y, 0.3f);
    Frames(120);
    EXPECT_TRUE(motor->isGrounded());
}

}  // namespace
}  // namespace tv::test
