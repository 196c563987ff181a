/*
 * Runs the animator on the small skeleton from AnimTest and checks events, state changes,
 * parameters, controller switching and IK. Two helpers build the controllers: one with a single
 * waving state and two events, one with conditions between states. A test adds the animator and
 * any listening component to the same figure, sets the controller and then steps Update by hand.
 * Inside an update the components are called back for events and for the IK pass, and the bones
 * are read afterwards.
 */
#include "AnimFixture.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Resources.h"

#include <glm/gtc/epsilon.hpp>

#include <string>
#include <vector>

namespace tv::test {
namespace {

// Records every event it receives with the clip time the animator had reached.
class EventLog : public Component, public AnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& e) override { codes.push_back(e.intParameter); }
    std::vector<int> codes;
};

// A one-second clip with events at 0.25 and 0.75. The IK tests use it as well, because at time 0
// it leaves the arm straight out along +x.
std::shared_ptr<AnimatorController> EventController(bool loop) {
    auto clip = std::make_shared<AnimationClip>("Wave", 1.f, loop);
    clip->Rotate("RightUpperArm", 0, Vector3{0, 0, 0}).Rotate("RightUpperArm", 1, Vector3{0, 0, 90});
    clip->AddEvent(0.25f, "Step", 1).AddEvent(0.75f, "Step", 2);
    auto c = std::make_shared<AnimatorController>("Events");
    c->AddState("Wave", clip);
    return c;
}

// steps are the update lengths in seconds, played in order; expected is the list of event codes
// received over all of them.
struct EventCase {
    const char* name;
    bool loop;
    std::vector<float> steps;
    std::vector<int> expected;
};

class AnimatorEvents : public AnimTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEvents, FireOncePerPassAtTheirTimes) {
    const EventCase& c = GetParam();
    GameObject* figure = MakeFigure();
    auto* animator = figure->AddComponent<Animator>();
    // Placed on the animator's own figure so that the events reach it.
    auto* log = figure->AddComponent<EventLog>();
    animator->SetController(EventController(c.loop));
    for (float dt : c.steps) animator->Update(dt);
    EXPECT_EQ(log->codes, c.expected);
}

// The step of 2.5 covers two whole passes and half of a third: 1, 2, 1, 2, and then only the event
// at 0.25. An event exactly at the end of a step belongs to that step. Without looping, the steps
// of 0.5 reach one event each, and the last 3 seconds add nothing because the clip has ended.
INSTANTIATE_TEST_SUITE_P(
    Steps, AnimatorEvents,
    ::testing::Values(EventCase{"BeforeFirstEvent", true, {0.2f}, {}},
                      EventCase{"ExactlyAtEventTime", true, {0.25f}, {1}},
                      EventCase{"SmallStepsOnePass", true, std::vector<float>(50, 0.02f), {1, 2}},
                      EventCase{"OneStepOverAWholePass", true, {1.0f}, {1, 2}},
                      EventCase{"LargeStepSeveralPasses", true, {2.5f}, {1, 2, 1, 2, 1}},
                      EventCase{"OnceClipStopsAfterItsEnd", false, {0.5f, 0.5f, 3.f}, {1, 2}},
                      EventCase{"ZeroStepsFireNothing", true, {0, 0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, EventSwitchingStateStopsTheRestOfThatStep) {
    GameObject* figure = MakeFigure();
    auto* animator = figure->AddComponent<Animator>();
    auto c = EventController(true);
    c->AddState("Other", std::make_shared<AnimationClip>("Other", 1.f, true));
    animator->SetController(c);
    // Changes the state from inside the callback, while the animator is still working through the
    // step.
    struct Switch : Component, AnimationEventReceiver {
        Animator* a;
        int calls = 0;
        void OnAnimationEvent(const AnimationEvent&) override {
            ++calls;
            a->Play("Other");
        }
    };
    auto* s = figure->AddComponent<Switch>();
    // Must be set before the first update, as the callback uses the pointer unchecked.
    s->a = animator;
    // Three seconds would pass six events. The first one plays "Other", so the remaining five must
    // not arrive.
    animator->Update(3.f);
    EXPECT_EQ(s->calls, 1);
    EXPECT_TRUE(animator->IsName("Other"));
}

// The first state added, Grounded, is the one the animator starts in.
std::shared_ptr<AnimatorController> WalkController() {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.f, true);
    idle->Rotate("RightUpperArm", 0, Vector3{0, 0, 0});
    auto air = std::make_shared<AnimationClip>("Air", 1.f, true);
    // A single key holds its pose for the whole clip. Here it turns the arm straight up: the
    // shoulder is at height 1.5 and the two arm bones of 0.3 put the hand at 2.1.
    air->Rotate("RightUpperArm", 0, Vector3{0, 0, 90});
    auto c = std::make_shared<AnimatorController>("Walk");
    c->AddParameter("Blend", AnimatorParameterType::Float);
    // The 1 makes the parameter start as true; otherwise the figure would go to Airborne in its
    // first update.
    c->AddParameter("IsGrounded", AnimatorParameterType::Bool, 1);
    c->AddParameter("Wave", AnimatorParameterType::Trigger);
    c->AddState("Grounded", idle);
    c->AddState("Airborne", air);
    // Shares the idle clip, so Running can be told from Grounded by its state name but not by its
    // pose.
    c->AddState("Running", idle);
    c->AddTransition("Grounded", "Airborne").When(ConditionMode::IfNot, "IsGrounded");
    c->AddTransition("Airborne", "Grounded").When(ConditionMode::If, "IsGrounded");
    c->AddTransition("Grounded", "Running").When(ConditionMode::Greater, "Blend", 0.5f);
    // An empty source name means the transition can be taken from any state.
    c->AddTransition("", "Grounded").When(ConditionMode::If, "Wave");
    return c;
}

TEST_F(AnimTest, ParametersDriveTransitions) {
    auto* animator = MakeFigure()->AddComponent<Animator>();
    animator->SetController(WalkController());
    EXPECT_TRUE(animator->IsName("Grounded"));
    EXPECT_TRUE(animator->GetBool("IsGrounded"));  // the controller's default

    animator->SetBool("IsGrounded", false);
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsName("Airborne"));
    // The air pose is applied in the same update.
    EXPECT_NEAR(animator->GetBoneTransform(HumanBone::RightHand)->position().y, 1.5f + 0.6f, 1e-4f);

    animator->SetBool("IsGrounded", true);
    // Set together with the landing, but the first update only leads back to Grounded; the second
    // one shows that 0.4 does not lead on to Running.
    animator->SetFloat("Blend", 0.4f);
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsName("Grounded"));
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsName("Grounded"));  // 0.4 is not above 0.5

    animator->SetFloat("Blend", 0.6f);
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsName("Running"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.6f);

    // A trigger fires its any-state transition once and is used up.
    animator->SetTrigger("Wave");
    // Blend is still 0.6 here, so Grounded could move on to Running at once. Ending in Grounded
    // shows that this update stops after one transition.
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsName("Grounded"));
    EXPECT_FALSE(animator->GetBool("Wave"));
}

// Every change of state is announced once, by a transition or by Play; the start is not one.
TEST_F(AnimTest, EveryChangeOfStateIsAnnounced) {
    std::vector<std::string> entered;
    // The callback is static and so shared by all animators. It is put back at the end because the
    // lambda refers to a local vector that dies with this test.
    const auto saved = Animator::anyStateChange;
    Animator::anyStateChange = [&entered](Animator& a) { entered.push_back(a.GetCurrentStateName()); };
    auto* animator = MakeFigure()->AddComponent<Animator>();
    animator->SetController(WalkController());
    animator->Update(0.1f);
    animator->SetBool("IsGrounded", false);
    animator->Update(0.1f);
    // A second update in Airborne must not announce that state again.
    animator->Update(0.1f);
    // The callback is restored right after this with no update between, so Play has to announce
    // the change during the call itself.
    animator->Play("Grounded");
    Animator::anyStateChange = saved;
    EXPECT_EQ(entered, (std::vector<std::string>{"Airborne", "Grounded"}));
}

TEST_F(AnimTest, UnknownParametersAndStatesAreIgnored) {
    auto* animator = MakeFigure()->AddComponent<Animator>();
    animator->SetController(WalkController());
    // Setting an unknown name does not create it: reading it back gives 0, not 3.
    animator->SetFloat("NoSuch", 3);
    EXPECT_EQ(animator->GetFloat("NoSuch"), 0.f);
    EXPECT_FALSE(animator->Play("NoSuch"));
    EXPECT_TRUE(animator->IsName("Grounded"));
}

TEST_F(AnimTest, ControllerSwitchByName) {
    // Registers the builder under a name, which SetController then looks up.
    Resources::Register<AnimatorController>("TestWalkController", [] { return WalkController(); });
    auto* animator = MakeFigure()->AddComponent<Animator>();
    EXPECT_TRUE(animator->SetController("TestWalkController"));
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_EQ(animator->GetCurrentStateName(), "Grounded");

    // A name that is not found returns false and also clears the current controller, instead of
    // leaving the old one running.
    EXPECT_FALSE(animator->SetController("NoControllerOfThisName"));
    EXPECT_EQ(animator->controller(), nullptr);
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    animator->Update(0.1f);  // without a controller the figure keeps its pose
    // WalkController starts this parameter as true, so false shows that the parameters went away
    // with the controller.
    EXPECT_FALSE(animator->GetBool("IsGrounded"));
}

TEST_F(AnimTest, EngineFrameAnimatesEnabledAnimatorsOnly) {
    GameObject* figure = MakeFigure();
    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(EventController(true));
    auto* log = figure->AddComponent<EventLog>();
    // 20 frames of 0.05 make up one pass of the clip.
    Frames(20, 0.05f);  // one second: both events
    EXPECT_EQ(log->codes, (std::vector<int>{1, 2}));
    animator->SetEnabled(false);
    // Another full second would bring both events again if the disabled animator were still
    // stepped.
    Frames(20, 0.05f);
    EXPECT_EQ(log->codes.size(), 2u);
}

// Sets the right hand's IK goal from its fields in every IK pass.
class HandGoal : public Component {
public:
    Vector3 target{0, 0, 0};
    float weight = 0;
    // Holds the goal position as read before this component sets its own, which is where the clip
    // alone puts the hand.
    Vector3 animated{0, 0, 0};
    int passes = 0;
    void OnAnimatorIK(int) override {
        auto* a = GetComponent<Animator>();
        ++passes;
        // Must be read before SetIKPosition below replaces it.
        animated = a->GetIKPosition(AvatarIKGoal::RightHand);
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
        a->SetIKPosition(AvatarIKGoal::RightHand, target);
    }
};

struct IKCase {
    const char* name;
    float weight;
    Vector3 target;
};

class AnimatorIK : public AnimTest, public ::testing::WithParamInterface<IKCase> {};

TEST_P(AnimatorIK, HandReachesGoalByWeight) {
    const IKCase& c = GetParam();
    GameObject* figure = MakeFigure();
    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(EventController(true));
    auto* goal = figure->AddComponent<HandGoal>();
    goal->weight = c.weight;
    goal->target = c.target;
    // A zero step keeps the clip at time 0 but still runs exactly one IK pass.
    animator->Update(0);
    ASSERT_EQ(goal->passes, 1);
    // Sum of the bone offsets: x is 0.2 + 0.3 + 0.3, y is 1 + 0.2 + 0.3.
    const Vector3 animatedHand{0.8f, 1.5f, 0};  // the clip's pose at time 0: arm straight out
    EXPECT_LT(glm::distance(goal->animated, animatedHand), 1e-4f);
    // At weight 0.5 with the goal (0.5, 1.5, 0.3) the hand should be at (0.65, 1.5, 0.15).
    const Vector3 expected = glm::mix(animatedHand, c.target, c.weight);
    EXPECT_LT(glm::distance(animator->GetBoneTransform(HumanBone::RightHand)->position(), expected), 2e-3f);
}

// The goals lie less than 0.6 from the shoulder at (0.2, 1.5, 0), so the arm can reach them; a
// goal beyond that has its own test below.
INSTANTIATE_TEST_SUITE_P(Weights, AnimatorIK,
                         ::testing::Values(IKCase{"ZeroKeepsTheAnimation", 0.f, {0.3f, 1.2f, 0.3f}},
                                           IKCase{"OneReachesTheGoal", 1.f, {0.3f, 1.2f, 0.3f}},
                                           IKCase{"OneReachesAGoalInFront", 1.f, {0.5f, 1.6f, 0.35f}},
                                           IKCase{"HalfGoesHalfWay", 0.5f, {0.5f, 1.5f, 0.3f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, IKRotationWeightTurnsTheHandToTheGoal) {
    GameObject* figure = MakeFigure();
    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(EventController(true));
    // Asks for a quarter turn about y and keeps the rotation the clip gave, read before the goal
    // is set.
    struct Turn : Component {
        float weight = 0;
        Quaternion animated{1, 0, 0, 0};
        void OnAnimatorIK(int) override {
            auto* a = GetComponent<Animator>();
            animated = a->GetIKRotation(AvatarIKGoal::RightHand);
            a->SetIKRotationWeight(AvatarIKGoal::RightHand, weight);
            a->SetIKRotation(AvatarIKGoal::RightHand, Euler({0, 90, 0}));
        }
    };
    auto* turn = figure->AddComponent<Turn>();
    Transform* hand = animator->GetBoneTransform(HumanBone::RightHand);
    animator->Update(0);
    // A quaternion and its negative are the same rotation, so the dot product is compared by its
    // absolute value.
    EXPECT_GT(std::abs(glm::dot(hand->rotation(), turn->animated)), 0.9999f);  // weight 0: as animated
    turn->weight = 1;
    animator->Update(0);
    EXPECT_GT(std::abs(glm::dot(hand->rotation(), Euler({0, 90, 0}))), 0.9999f);
    EXPECT_GT(std::abs(glm::dot(turn->animated, kIdentity)),
              0.9999f);  // the clip itself leaves the hand straight
}

TEST_F(AnimTest, IKGoalOutOfReachStretchesTheArmTowardIt) {
    GameObject* figure = MakeFigure();
    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(EventController(true));
    auto* goal = figure->AddComponent<HandGoal>();
    goal->weight = 1;
    // Straight ahead of the shoulder along +z and 5 away, far beyond the arm's length.
    goal->target = {0.2f, 1.5f, 5.f};
    animator->Update(0);
    const Vector3 shoulder = animator->GetBoneTransform(HumanBone::RightUpperArm)->position();
    const Vector3 hand = animator->GetBoneTransform(HumanBone::RightHand)->position();
    // 0.6 is the two bones of 0.3 in line: the arm straightens but the bones do not grow.
    EXPECT_NEAR(glm::distance(shoulder, hand), 0.6f, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(hand - shoulder), Vector3{0, 0, 1}), 0.999f);
}

TEST_F(AnimTest, LookAtTurnsTheHeadTowardTheTarget) {
    GameObject* figure = MakeFigure();
    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(EventController(true));
    struct Look : Component {
        void OnAnimatorIK(int) override {
            auto* a = GetComponent<Animator>();
            a->SetLookAtWeight(1);
            // The head is at height 1.6 as well, so the turn is purely sideways, 45 degrees from
            // +z toward +x.
            a->SetLookAtPosition({1, 1.6f, 1});
        }
    };
    figure->AddComponent<Look>();
    animator->Update(0);
    Transform* head = animator->GetBoneTransform(HumanBone::Head);
    // Taken from the head's own position, since that is where the line of sight begins.
    const Vector3 to = glm::normalize(Vector3{1, 1.6f, 1} - head->position());
    EXPECT_GT(glm::dot(head->forward(), to), 0.999f);
}

TEST_F(AnimTest, BoneLocalRotationSetInIKStays) {
    GameObject* figure = MakeFigure();
    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(EventController(true));
    struct Spine : Component {
        void OnAnimatorIK(int) override {
            // Set during the IK pass, after the clip has posed the bones, so it must still be
            // there when the update ends.
            GetComponent<Animator>()->SetBoneLocalRotation(HumanBone::Spine,
                                                           Euler({-24.09f, 0.04f, -0.095f}));
        }
    };
    figure->AddComponent<Spine>();
    animator->Update(0);
    const Vector3 e = animator->GetBoneTransform(HumanBone::Spine)->localEulerAngles();
    // Angles are read back in the range 0 to 360, so -24.09 comes out as 335.91.
    EXPECT_NEAR(e.x, 360 - 24.09f, 1e-2f);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::LeftHand), nullptr);  // the figure has no left arm
}

}  // namespace
}  // namespace tv::test
