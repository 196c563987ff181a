// The walking motor on a capsule with a rigid body, the on-foot camera rig and the on-foot
// controls, on a flat ground.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/VirtualButton.h"
#include "packages/walker/CameraRigFollow.h"
#include "packages/walker/OnFootControls.h"
#include "packages/walker/ThirdPersonCharacter.h"
#include "tests/engine/app/HeadlessOptions.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tv::test {
namespace {

// Fixture that builds a walker on flat ground and steps the app by hand. The raw pointers are
// filled by the scene callback, so they are usable only once LoadSceneNow has run in the
// constructor.
class WalkerTest : public ::testing::Test {
protected:
    WalkerTest() {
        Log::SetEcho(false);
        // Capturing this is what lets the callback fill the members. Their nullptr initialisers
        // have already run when the constructor body starts, so they cannot overwrite the pointers
        // later.
        Engine::RegisterScene("WalkYard", [this](Scene&) {
            GameObject* ground = GameObject::Create("Ground");
            // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height that
            // the landing test expects.
            ground->transform()->SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
            walker = GameObject::Create("Walker");
            walker->transform()->SetPosition({0, 0.01f, 0});
            capsule = walker->AddComponent<CapsuleCollider>();
            // Half of the 1.8 height is 0.9, so the capsule's bottom sits at the walker's origin
            // and the transform's y reads as the height of the feet.
            capsule->SetCenter({0, 0.9f, 0});
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.8f);
            body = walker->AddComponent<Rigidbody>();
            // Contacts must not tip the capsule over; the turning that the tests check comes from
            // the motor.
            body->SetFreezeRotation(true);
            animator = walker->AddComponent<Animator>();
            auto c = std::make_shared<AnimatorController>("Walk");
            c->AddParameter("Blend", AnimatorParameterType::Float);
            c->AddParameter("IsGrounded", AnimatorParameterType::Bool, 1);
            c->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.f, true));
            animator->SetController(c);
            motor = walker->AddComponent<ThirdPersonCharacter>();
        });
        AppOptions o = HeadlessOptions(dir_);
        o.scene = "WalkYard";
        app_ = std::make_unique<App>(o);
        app_->engine().LoadSceneNow("WalkYard");
        Frames(10);  // settle on the ground
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Step();
    }
    // Moves by `move` every frame for `frames` frames.
    void Walk(const Vector3& move, int frames, bool crouch = false, bool jump = false) {
        for (int i = 0; i < frames; ++i) {
            // Move goes before Step so that each frame simulates the latest request. The jump is
            // asked for on the first frame only, while move and crouch are repeated on every
            // frame.
            motor->Move(move, crouch, jump && i == 0);
            app_->Step();
        }
    }

    TempFolder folder_;  // declared first: removed after the app has closed
    // Members are initialised in declaration order, so this must stay below folder_.
    const std::filesystem::path dir_ = folder_.path();
    std::unique_ptr<App> app_;
    GameObject* walker = nullptr;
    CapsuleCollider* capsule = nullptr;
    Rigidbody* body = nullptr;
    Animator* animator = nullptr;
    ThirdPersonCharacter* motor = nullptr;
};

TEST_F(WalkerTest, AFullPushRunsAndTurnsTowardTheMove) {
    // 60 frames of 1/60 s make one second, so the distance covered should be close to moveSpeed
    // itself; the tolerance leaves room for getting up to speed.
    Walk({1, 0, 0}, 60);
    const Vector3 p = walker->transform()->position();
    EXPECT_NEAR(p.x, motor->moveSpeed, 0.4f);
    EXPECT_NEAR(p.z, 0, 0.05f);
    // A yaw of 0 faces +z and 90 faces +x.
    EXPECT_NEAR(walker->transform()->eulerAngles().y, 90, 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 1);
    EXPECT_TRUE(motor->isGrounded());
    EXPECT_TRUE(animator->GetBool("IsGrounded"));
}

TEST_F(WalkerTest, ALongerVectorIsAFullPushAndAShortOneWalks) {
    // A length of 3 is held to 1, while 0.5 below passes through unchanged as the blend.
    Walk({0, 0, 3}, 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 1);
    Walk({0, 0, 0.5f}, 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    Walk({0, 0, 0}, 30);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0);
    EXPECT_NEAR(body->velocity().z, 0, 1e-3f);
}

TEST_F(WalkerTest, AJumpLeavesTheGroundAndLandsAgain) {
    Walk({0, 0, 0}, 1, false, true);
    EXPECT_FALSE(motor->isGrounded());
    // Ten more frames are only a sixth of a second, so the walker is still in the air here; the
    // 120 frames below give it two seconds to land.
    Walk({0, 0, 0}, 10);
    EXPECT_GT(walker->transform()->position().y, 0.5f);
    EXPECT_FALSE(animator->GetBool("IsGrounded"));
    Walk({0, 0, 0}, 120);
    EXPECT_TRUE(motor->isGrounded());
    EXPECT_NEAR(walker->transform()->position().y, 0, 0.05f);
}

TEST_F(WalkerTest, CrouchingShrinksTheCapsuleAndSlowsTheWalk) {
    Walk({0, 0, 1}, 60, true);
    EXPECT_TRUE(motor->isCrouching());
    EXPECT_NEAR(capsule->height(), 0.9f, 1e-4f);
    // The centre is halved along with the height: 0.45 - 0.9 / 2 = 0 keeps the feet on the ground.
    EXPECT_NEAR(capsule->center().y, 0.45f, 1e-4f);
    // crouchSpeed is a factor on moveSpeed, not a speed, and the walk lasts one second.
    EXPECT_NEAR(walker->transform()->position().z, motor->moveSpeed * motor->crouchSpeed, 0.3f);
    Walk({0, 0, 0}, 1);
    EXPECT_FALSE(motor->isCrouching());
    EXPECT_NEAR(capsule->height(), 1.8f, 1e-4f);
}

TEST_F(WalkerTest, UnderALowRoofTheCharacterStaysCrouched) {
    // Crouch before the roof exists, so that it does not appear inside a standing capsule.
    Walk({0, 0, 0}, 1, true);
    GameObject* roof = GameObject::Create("Roof");
    // The roof spans y = 1.2 to 1.4, which clears the crouched 0.9 but blocks the standing 1.8.
    roof->transform()->SetPosition({0, 1.3f, 0});
    roof->AddComponent<BoxCollider>()->SetSize({3, 0.2f, 3});
    // Steps once with the roof in place before the next Move asks to stand up.
    Frames(1);
    Walk({0, 0, 0}, 2);
    EXPECT_TRUE(motor->isCrouching());
    Destroy(roof);
    Frames(1);
    Walk({0, 0, 0}, 2);
    EXPECT_FALSE(motor->isCrouching());
}

TEST_F(WalkerTest, ACarriedCharacterOnlyAnimates) {
    // With a kinematic body, Move still sets the blend but must not shift the walker.
    body->SetKinematic(true);
    Walk({1, 0, 0}, 30);
    EXPECT_NEAR(walker->transform()->position().x, 0, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 1);
}

TEST_F(WalkerTest, TheCameraRigFollowsAndTurnsAfterAWalkingTarget) {
    GameObject* rig = GameObject::Create("Rig");
    auto* follow = rig->AddComponent<CameraRigFollow>();
    follow->target = walker;
    // The target was assigned after the component was added, so the rig is switched off and on to
    // make it snap to that target.
    rig->SetActive(false);
    rig->SetActive(true);  // snaps behind the target
    EXPECT_NEAR(glm::distance(rig->transform()->position(), walker->transform()->position()), 0, 1e-4f);
    Walk({1, 0, 0}, 120);
    // The rig may trail the moving walker, but by less than 1 unit after two seconds.
    EXPECT_LT(glm::distance(rig->transform()->position(), walker->transform()->position()), 1);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 90, 10);
}

TEST_F(WalkerTest, TheOnFootControlsHoldTheStickJumpAndEnterExitButton) {
    GameObject* canvas = GameObject::Create("Canvas");
    // Only the built hierarchy is checked, by child name and component type; no frame is stepped
    // and no input is sent.
    GameObject* panel = OnFootControls::Build(canvas->transform());
    EXPECT_EQ(panel->name, OnFootControls::kObjectName);
    EXPECT_NE(panel->transform()->Find("Joystick")->gameObject()->GetComponent<Joystick>(), nullptr);
    EXPECT_EQ(panel->transform()->Find("Jump")->gameObject()->GetComponent<VirtualButton>()->buttonName,
              "Jump");
    EXPECT_NE(panel->transform()->Find("EnterExitFree")->gameObject()->GetComponent<Button>(), nullptr);
}

}  // namespace
}  // namespace tv::test
