/*
 * Checks animation clips without an animator: how elapsed time maps to time in the clip, how keys
 * are sorted and sampled between neighbours, and how events are ordered and clamped. The clips are
 * built in code through calls that can be chained, then read back through their curves and events.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

struct ClipTimeCase {
    bool loop;
    double elapsed;
    float expected;
};

class ClipTime : public ::testing::TestWithParam<ClipTimeCase> {};

TEST_P(ClipTime, WrapsWhenLoopingAndHoldsTheEndOtherwise) {
    // The clip is 2 seconds long in every case.
    const AnimationClip clip("Step", 2.f, GetParam().loop);
    EXPECT_NEAR(clip.ClipTime(GetParam().elapsed), GetParam().expected, 1e-5f);
}

// Looping, 7.0 seconds is three passes of 2 with 1 left over. A negative time gives 0 even when
// looping, not the 1 that wrapping backwards would give.
INSTANTIATE_TEST_SUITE_P(Times, ClipTime,
                         ::testing::Values(ClipTimeCase{true, 0.5, 0.5f}, ClipTimeCase{true, 2.5, 0.5f},
                                           ClipTimeCase{true, 7.0, 1.f}, ClipTimeCase{false, 1.5, 1.5f},
                                           ClipTimeCase{false, 9.0, 2.f}, ClipTimeCase{true, -1.0, 0.f}));

TEST(AnimationClip, KeysAddedInAnyOrderSampleBetweenTheirNeighbours) {
    AnimationClip clip("Nod", 1.f, true);
    clip.Rotate("Head", 1.f, Vector3{0, 0, 0})
        .Rotate("Head", 0.f, Vector3{0, 0, 0})
        .Rotate("Head", 0.5f, Vector3{40, 0, 0});
    clip.Move("Hips", 0.f, {0, 1, 0}).Move("Hips", 1.f, {0, 0.8f, 0});
    // One curve per bone, in the order the bones were first named: Head, then Hips.
    ASSERT_EQ(clip.curves().size(), 2u);
    const BoneCurve& head = clip.curves()[0];
    // The 0.5 key was added last but sorts between 0 and 1.
    EXPECT_EQ(head.rotations[1].time, 0.5f);
    EXPECT_NEAR(EulerAngles(head.SampleRotation(0.25f)).x, 20.f, 1e-3f);
    EXPECT_NEAR(EulerAngles(head.SampleRotation(0.5f)).x, 40.f, 1e-3f);
    EXPECT_NEAR(EulerAngles(head.SampleRotation(-3.f)).x, 0.f, 1e-3f);  // before the first key: the first key
    EXPECT_NEAR(clip.curves()[1].SamplePosition(0.5f).y, 0.9f, 1e-5f);
    EXPECT_NEAR(clip.curves()[1].SamplePosition(4.f).y, 0.8f, 1e-5f);  // after the last: the last
    EXPECT_TRUE(head.positions.empty());
}

TEST(AnimationClip, EventsStayInTheClipAndInTimeOrder) {
    AnimationClip clip("Enter", 2.f, false);
    clip.AddEvent(1.5f, "Open", 2).AddEvent(0.5f, "Open", 1).AddEvent(9.f, "Open", 3);
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].intParameter, 1);
    EXPECT_EQ(clip.events()[2].time, 2.f);  // clamped to the clip's end
    EXPECT_EQ(clip.events()[2].functionName, "Open");
}

}  // namespace
}  // namespace tv::test
