#include "content/prefabs/figure/FigureAnimations.h"

#include "content/prefabs/figure/FigureSkeleton.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tv {
namespace {

using B = HumanBone;

// A whole-body pose: local Euler angles per bone (unlisted bones rest) and the hips' height.
struct Pose {
    std::vector<std::pair<B, Vector3>> rotations;
    float hipsHeight = FigureRestPosition(B::Hips).y;

    Pose& Set(B bone, const Vector3& euler) {
        rotations.emplace_back(bone, euler);
        return *this;
    }
    // A left bone and its right twin, mirrored across the body.
    Pose& Both(B left, const Vector3& euler) {
        return Set(left, euler).Set(Side(left, 1), {euler.x, -euler.y, -euler.z});
    }
    Pose& Hips(float height) {
        hipsHeight = height;
        return *this;
    }
};

// Every bone any pose of a clip moves is keyed at every key of it, so the clip never leaves a
// bone where an earlier state put it.
std::shared_ptr<AnimationClip> MakeClip(const std::string& name, bool loop,
                                        const std::vector<std::pair<float, Pose>>& keys) {
    auto clip = std::make_shared<AnimationClip>(name, keys.empty() ? 0.f : keys.back().first, loop);
    std::vector<B> moved;
    for (const auto& [t, pose] : keys)
        for (const auto& [bone, e] : pose.rotations)
            if (std::find(moved.begin(), moved.end(), bone) == moved.end()) moved.push_back(bone);
    const std::string hips(HumanBoneName(B::Hips));
    for (const auto& [t, pose] : keys) {
        for (B bone : moved) {
            Vector3 euler{0, 0, 0};
            for (const auto& [b, e] : pose.rotations)
                if (b == bone) euler = e;
            clip->Rotate(std::string(HumanBoneName(bone)), t, euler);
        }
        clip->Move(hips, t, {0, pose.hipsHeight, 0});
    }
    return clip;
}

Pose Standing(float breath) {
    return Pose{}
        .Set(B::Spine, {breath, 0, 0})
        .Set(B::Chest, {breath * 0.5f, 0, 0})
        .Set(B::Head, {-breath, 0, 0})
        .Both(B::LeftUpperArm, {0, 0, -7 - breath * 0.7f})
        .Both(B::LeftLowerArm, {-10, 0, 0})
        .Both(B::LeftHand, {0, 0, 4});
}

// One foot planted in front (`lead` sign +1: left leads), the other pushing off behind;
// `stride` scales the swing from a walk (1) to a run (about 1.8).
Pose Contact(float lead, float stride, float elbows, float lean, float hips) {
    const float s = stride;
    const float l = lead > 0 ? 1.f : 0.f, r = 1.f - l;
    return Pose{}
        .Set(B::Spine, {lean, 0, 0})
        .Set(B::Chest, {lean * 0.3f, 0, 0})
        .Set(B::Head, {-lean * 0.8f, 0, 0})
        .Set(B::LeftUpperLeg, {-25 * s * l + 20 * s * r, 0, 0})
        .Set(B::LeftLowerLeg, {5 * l + 12 * s * r, 0, 0})
        .Set(B::RightUpperLeg, {-25 * s * r + 20 * s * l, 0, 0})
        .Set(B::RightLowerLeg, {5 * r + 12 * s * l, 0, 0})
        .Set(B::LeftFoot, {-8 * l + 12 * r, 0, 0})
        .Set(B::RightFoot, {-8 * r + 12 * l, 0, 0})
        .Set(B::LeftUpperArm, {(20 * l - 20 * r) * s, 0, -6})
        .Set(B::RightUpperArm, {(20 * r - 20 * l) * s, 0, 6})
        .Both(B::LeftLowerArm, {elbows, 0, 0})
        .Hips(hips);
}

// The swinging leg (`swing` +1: left) passes under the body, its knee bent high.
Pose Passing(float swing, float stride, float elbows, float lean, float hips) {
    const float s = stride;
    const float l = swing > 0 ? 1.f : 0.f, r = 1.f - l;
    return Pose{}
        .Set(B::Spine, {lean, 0, 0})
        .Set(B::Chest, {lean * 0.3f, 0, 0})
        .Set(B::Head, {-lean * 0.8f, 0, 0})
        .Set(B::LeftUpperLeg, {-12 * s * l, 0, 0})
        .Set(B::LeftLowerLeg, {50 * s * l + 5 * r, 0, 0})
        .Set(B::RightUpperLeg, {-12 * s * r, 0, 0})
        .Set(B::RightLowerLeg, {50 * s * r + 5 * l, 0, 0})
        .Set(B::LeftUpperArm, {0, 0, -6})
        .Set(B::RightUpperArm, {0, 0, 6})
        .Both(B::LeftLowerArm, {elbows, 0, 0})
        .Hips(hips);
}

std::shared_ptr<AnimationClip> Gait(const std::string& name, float length, float stride, float elbows,
                                    float lean, float low, float high) {
    const float q = length / 4;
    return MakeClip(name, true,
                    {{0, Contact(1, stride, elbows, lean, low)},
                     {q, Passing(-1, stride, elbows, lean, high)},
                     {2 * q, Contact(-1, stride, elbows, lean, low)},
                     {3 * q, Passing(1, stride, elbows, lean, high)},
                     {length, Contact(1, stride, elbows, lean, low)}});
}

Pose Airborne(float tuck) {
    return Pose{}
        .Set(B::Spine, {6, 0, 0})
        .Set(B::LeftUpperLeg, {-45 * tuck, 0, 0})
        .Set(B::LeftLowerLeg, {70 * tuck, 0, 0})
        .Set(B::RightUpperLeg, {-20 * tuck, 0, 0})
        .Set(B::RightLowerLeg, {35 * tuck, 0, 0})
        .Both(B::LeftUpperArm, {-25, 0, -45 * tuck})
        .Both(B::LeftLowerArm, {-35, 0, 0});
}

// Seated with the hips on a seat about 45 cm high; hands forward at wheel height.
Pose Seated() {
    return Pose{}
        .Set(B::Spine, {-8, 0, 0})
        .Set(B::Head, {6, 0, 0})
        .Both(B::LeftUpperLeg, {-82, 0, -4})
        .Both(B::LeftLowerLeg, {72, 0, 0})
        .Both(B::LeftFoot, {-12, 0, 0})
        .Both(B::LeftUpperArm, {-52, 0, -10})
        .Both(B::LeftLowerArm, {-38, 0, 0})
        .Both(B::LeftHand, {0, 0, 8})
        .Hips(0.55f);
}

// Astride a bike: `lean` forward over the tank (sport) or sitting up (cruiser, feet forward).
Pose Riding(float lean) {
    return Pose{}
        .Set(B::Spine, {10 + 15 * lean, 0, 0})
        .Set(B::Chest, {8 * lean, 0, 0})
        .Set(B::Head, {-10 - 15 * lean, 0, 0})
        .Both(B::LeftUpperLeg, {-70 + 15 * lean, 0, -12})
        .Both(B::LeftLowerLeg, {55 + 30 * lean, 0, 0})
        .Both(B::LeftUpperArm, {-45 - 15 * lean, 0, -14})
        .Both(B::LeftLowerArm, {-25 - 10 * lean, 0, 0})
        .Hips(0.78f);
}

// Half way into a car: ducking under the roof, right leg lifted over the sill.
Pose Ducking() {
    return Pose{}
        .Set(B::Spine, {28, 0, 0})
        .Set(B::Head, {-10, 0, 0})
        .Set(B::RightUpperLeg, {-60, 0, 10})
        .Set(B::RightLowerLeg, {70, 0, 0})
        .Set(B::LeftUpperLeg, {-20, 0, 0})
        .Set(B::LeftLowerLeg, {35, 0, 0})
        .Set(B::LeftUpperArm, {-70, 0, -20})
        .Set(B::LeftLowerArm, {-20, 0, 0})
        .Set(B::RightUpperArm, {-30, 0, 10})
        .Set(B::RightLowerArm, {-30, 0, 0})
        .Hips(0.82f);
}

// The right leg swung high over a bike's seat.
Pose LegOver() {
    return Pose{}
        .Set(B::Spine, {20, 0, 0})
        .Set(B::RightUpperLeg, {-30, 0, 60})
        .Set(B::RightLowerLeg, {60, 0, 0})
        .Set(B::LeftUpperLeg, {-10, 0, 0})
        .Set(B::LeftLowerLeg, {15, 0, 0})
        .Both(B::LeftUpperArm, {-55, 0, -12})
        .Both(B::LeftLowerArm, {-25, 0, 0})
        .Hips(0.9f);
}

// From standing through `middle` to `end` and, for the way out, the same keys backwards.
std::shared_ptr<AnimationClip> Into(const std::string& name, float length, const Pose& middle,
                                    const Pose& end) {
    return MakeClip(name, false, {{0, Standing(0)}, {length * 0.45f, middle}, {length, end}});
}
std::shared_ptr<AnimationClip> OutOf(const std::string& name, float length, const Pose& middle,
                                     const Pose& start) {
    return MakeClip(name, false, {{0, start}, {length * 0.55f, middle}, {length, Standing(0)}});
}

// Events at (seconds, code) calling `function` on the figure's components.
std::shared_ptr<AnimationClip> Calls(std::shared_ptr<AnimationClip> clip, const char* function,
                                     std::initializer_list<std::pair<float, int>> events) {
    for (auto [time, code] : events) clip->AddEvent(time, function, code);
    return clip;
}

void Clip(const std::string& name, std::function<std::shared_ptr<AnimationClip>()> make) {
    Resources::Register<AnimationClip>(name, std::move(make));
}
std::shared_ptr<const AnimationClip> Load(const std::string& name) {
    return Resources::Load<AnimationClip>(name);
}

void Controller(const std::string& name, std::function<void(AnimatorController&)> build) {
    Resources::Register<AnimatorController>(name, [name, build = std::move(build)] {
        auto c = std::make_shared<AnimatorController>(name);
        build(*c);
        return c;
    });
}

// One looping state: the seated and riding controllers.
void Holding(const std::string& controller, const std::string& state, const std::string& clip) {
    Controller(controller, [state, clip](AnimatorController& c) { c.AddState(state, Load(clip)); });
}

}  // namespace

void RegisterFigureAnimations() {
    static const bool once = [] {
        Clip("Idle", [] {
            return MakeClip("Idle", true, {{0, Standing(0)}, {1.6f, Standing(2.5f)}, {3.2f, Standing(0)}});
        });
        Clip("Walk", [] { return Gait("Walk", 1.1f, 1.f, -15, 3, 0.965f, 0.99f); });
        Clip("Run", [] { return Gait("Run", 0.72f, 1.8f, -80, 12, 0.93f, 0.99f); });
        Clip("Air", [] {
            return MakeClip("Air", true, {{0, Airborne(1)}, {0.4f, Airborne(0.85f)}, {0.8f, Airborne(1)}});
        });
        Clip("Driving", [] { return MakeClip("Driving", true, {{0, Seated()}, {2, Seated()}}); });
        Clip("Riding", [] { return MakeClip("Riding", true, {{0, Riding(1)}, {2, Riding(1)}}); });
        Clip("Riding Upright", [] {
            return MakeClip("Riding Upright", true, {{0, Riding(0)}, {2, Riding(0)}});
        });
        // The character's entry codes: 1 door reached, slide to the seat; 2 seated; 3 slide out;
        // 6 let go of the door, 7 push it shut, 4 door shut (bike: out); 5 out of the car.
        Clip("Entering Car", [] {
            return Calls(Into("Entering Car", 2.2f, Ducking(), Seated()), "EnterAnimOptions", {{0.6f, 1}, {2.1f, 2}});
        });
        Clip("Exit Car", [] {
            return Calls(OutOf("Exit Car", 1.8f, Ducking(), Seated()), "EnterAnimOptions",
                         {{0.2f, 3}, {0.9f, 6}, {1.25f, 7}, {1.6f, 4}, {1.75f, 5}});
        });
        Clip("Enter Bike", [] {
            return Calls(Into("Enter Bike", 1.6f, LegOver(), Riding(1)), "EnterAnimOptionsBike", {{0.4f, 1}, {1.5f, 2}});
        });
        Clip("Exit Bike", [] {
            return Calls(OutOf("Exit Bike", 1.4f, LegOver(), Riding(1)), "EnterAnimOptionsBike", {{0.2f, 3}, {1.3f, 4}});
        });

        Controller("ThirdPersonAnimatorController", [](AnimatorController& c) {
            c.AddParameter("Blend", AnimatorParameterType::Float);
            c.AddParameter("IsGrounded", AnimatorParameterType::Bool, 1);
            for (const char* p : {"CarEnter", "CarExit", "BikeEnter", "BikeExit"})
                c.AddParameter(p, AnimatorParameterType::Bool);
            c.AddBlendState("Grounded", "Blend", {{0, Load("Idle")}, {0.5f, Load("Walk")}, {1, Load("Run")}});
            c.AddState("Airborne", Load("Air"));
            for (const char* s : {"Entering Car", "Exit Car", "Enter Bike", "Exit Bike"})
                c.AddState(s, Load(s));
            c.AddTransition("Grounded", "Airborne").When(ConditionMode::IfNot, "IsGrounded").Duration(0.1f);
            c.AddTransition("Airborne", "Grounded").When(ConditionMode::If, "IsGrounded").Duration(0.15f);
            // Entering holds the seated end pose until the driving controller takes over;
            // the way out ends on foot.
            c.AddTransition("Exit Car", "Grounded").ExitTime(1).Duration(0.2f);
            c.AddTransition("Exit Bike", "Grounded").ExitTime(1).Duration(0.2f);
        });
        Holding("MainMaleDriver", "Driving", "Driving");
        Holding("MotorbikeController", "Riding", "Riding");
        Holding("MotorbikeController2", "Riding", "Riding Upright");
        return true;
    }();
    (void)once;
}

}  // namespace tv
