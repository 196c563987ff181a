/*
 * Plays a controller's states on a tree of bones. Each Update advances the running state, fires
 * its events, checks transitions, samples clips into pose arrays, writes them to the bones and
 * then lets IK adjust the result. Poses run parallel to slots_, one entry per bone found by name;
 * slots are only appended, so their indices stay good, and Fit lengthens older poses. Receivers
 * and IK callbacks may switch state or controller midway, so serial_ rises with every switch and
 * the loops that call them stop when it has changed.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tv {
namespace {
// A state entered this frame has not passed time 0 yet, so events at 0 fire on its first update.
constexpr double kBeforeStart = -1e-7;
// A frame step never fires more than this many passes of a looping clip.
constexpr int kMaxPassesPerStep = 64;
constexpr float kMinLength = 1e-4f;
constexpr float kLookAtLimitDegrees = 80.f;

struct Limb {
    HumanBone upper, middle, end;
    float bendSign;  // bend direction about the middle bone's x axis when the limb is straight
};
// RunIK and SolveLimb index this table with the goal's number, so its order must match both
// AvatarIKGoal and goals_.
constexpr std::array<Limb, 4> kLimbs{{
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, 1.f},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, 1.f},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, -1.f},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, -1.f},
}};

size_t GoalIndex(AvatarIKGoal g) { return std::min<size_t>(static_cast<size_t>(g), 3); }

// In radians, from 0 to pi. The clamp keeps rounding from pushing the cosine past 1, where acos
// gives no number; a vector without length gives 0.
float InteriorAngle(const Vector3& u, const Vector3& v) {
    const float d = glm::length(u) * glm::length(v);
    return d > 1e-12f ? std::acos(std::clamp(glm::dot(u, v) / d, -1.f, 1.f)) : 0.f;
}

// A straight limb has no bend plane of its own: it bends about the middle bone's x axis (knees
// forward, elbows so the forearm comes to the front), or its y axis when x runs along the limb.
Vector3 StraightLimbBendAxis(const Transform& middle, const Vector3& along, float bendSign) {
    const Vector3 d = glm::normalize(along);
    for (const Vector3& local : {Vector3{bendSign, 0, 0}, Vector3{0, bendSign, 0}}) {
        const Vector3 axis = middle.rotation() * local;
        // Only the part of the axis across the limb can bend it; turning about the limb itself
        // would merely twist it. The result is not of unit length.
        const Vector3 across = axis - d * glm::dot(axis, d);
        if (glm::length(across) > 1e-3f) return across;
    }
    return Vec3::right;
}

void Mix(std::vector<Quaternion>& rot, std::vector<Vector3>& pos, const std::vector<Quaternion>& otherRot,
         const std::vector<Vector3>& otherPos, float w) {
    for (size_t i = 0; i < rot.size(); ++i) {
        rot[i] = glm::slerp(rot[i], otherRot[i], w);
        pos[i] = glm::mix(pos[i], otherPos[i], w);
    }
}
}  // namespace

// ------------------------------------------------------------------ controller and parameters

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    conditionParams_.clear();
    // The keys are addresses of clips the old controller may have owned. Another clip could later
    // sit at the same address and would get the wrong slots.
    curveSlots_.clear();
    current_ = {};
    previous_ = {};
    fadeDuration_ = fade_ = 0;
    ++serial_;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) params_.push_back(p.defaultValue);
    for (const auto& t : controller_->transitions()) {
        auto& indices = conditionParams_.emplace_back();
        for (const auto& c : t.conditions) indices.push_back(controller_->FindParameter(c.parameter));
    }
    const int n = static_cast<int>(controller_->states().size());
    if (n > 0) Enter(std::clamp(controller_->defaultState, 0, n - 1), 0);
}

bool Animator::SetController(const std::string& name) {
    auto c = Resources::Load<AnimatorController>(name);
    if (!c) Log::Warn("Animator on {}: no animator controller named {}", this->name(), name);
    // A failed load still goes through: the old controller is let go, and Update does nothing
    // until another is set.
    SetController(std::move(c));
    return controller_ != nullptr;
}

void Animator::SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.f : 0.f); }

// Bools and triggers live in the same float array as 0 or 1. An unknown name is ignored, and a
// trigger stays at 1 until a transition uses it or it is reset.
void Animator::SetFloat(const std::string& name, float value) {
    if (!controller_) return;
    if (const int i = controller_->FindParameter(name); i >= 0) params_[static_cast<size_t>(i)] = value;
}

void Animator::SetTrigger(const std::string& name) { SetFloat(name, 1.f); }
void Animator::ResetTrigger(const std::string& name) { SetFloat(name, 0.f); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0.f; }

float Animator::GetFloat(const std::string& name) const {
    return controller_ ? Param(controller_->FindParameter(name)) : 0.f;
}

// ------------------------------------------------------------------ states

bool Animator::Play(const std::string& state) { return CrossFade(state, 0); }

// Naming the state already playing starts it again from 0. An unknown state changes nothing, and
// the callback runs after Enter, so it sees the new state.
bool Animator::CrossFade(const std::string& state, float seconds) {
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) return false;
    Enter(s, seconds);
    if (anyStateChange) anyStateChange(*this);
    return true;
}

void Animator::Enter(int state, float fade) {
    if (fade > 0 && current_.state >= 0) {
        // Only two states are ever mixed: a fade begun during another takes the incoming state as
        // its start and drops the older one.
        previous_ = current_;
        fadeDuration_ = fade;
    } else {
        previous_ = {};
        fadeDuration_ = 0;
    }
    fade_ = 0;
    current_ = {state, 0.0, kBeforeStart};
    ++serial_;
}

bool Animator::IsName(const std::string& state) const {
    return current_.state >= 0 && GetCurrentStateName() == state;
}

std::string Animator::GetCurrentStateName() const {
    if (!controller_ || current_.state < 0) return {};
    return controller_->states()[static_cast<size_t>(current_.state)].name;
}

// The seconds one pass takes. A blend mixes the lengths of the two clips around its parameter:
// lengths 1.0 and 0.6 at thresholds 0 and 1 give 0.9 for 0.25. Thresholds must ascend, and each
// child needs a clip.
float Animator::StateLength(const AnimatorState& s) const {
    if (s.clip) return std::max(s.clip->length, kMinLength);
    if (s.blend.empty()) return kMinLength;
    const float x = Param(controller_->FindParameter(s.blendParameter));
    const auto& b = s.blend;
    if (x <= b.front().threshold) return std::max(b.front().clip->length, kMinLength);
    for (size_t i = 0; i + 1 < b.size(); ++i)
        if (x < b[i + 1].threshold) {
            const float w = (x - b[i].threshold) / (b[i + 1].threshold - b[i].threshold);
            return std::max(glm::mix(b[i].clip->length, b[i + 1].clip->length, w), kMinLength);
        }
    return std::max(b.back().clip->length, kMinLength);
}

void Animator::Advance(StateRun& run, float dt) const {
    const auto& s = controller_->states()[static_cast<size_t>(run.state)];
    // Counts passes and does not wrap, so 2.25 is a quarter into the third pass. Exit times and
    // looping events depend on this; half a second of a two-second state adds 0.25.
    run.normalizedTime += static_cast<double>(dt * s.speed / StateLength(s));
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // The index comes from the transition's address, so `t` must be an element of the controller's
    // own list and not a copy.
    const auto& params = conditionParams_[static_cast<size_t>(&t - controller_->transitions().data())];
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        // A condition on a parameter the controller lacks can never hold. A transition without
        // conditions always does.
        if (params[i] < 0) return false;
        const float v = Param(params[i]);
        const auto& c = t.conditions[i];
        switch (c.mode) {
            case ConditionMode::If:
                if (v == 0.f) return false;
                break;
            case ConditionMode::IfNot:
                if (v != 0.f) return false;
                break;
            case ConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::CheckTransitions() {
    if (IsInTransition()) return;
    const auto& all = controller_->transitions();
    for (bool anyState : {true, false})
        for (const auto& t : all) {
            if (t.to < 0 || (t.from == -1) != anyState) continue;
            // An any-state transition into the current state is skipped, or it would restart that
            // state again and again while its conditions hold.
            if (anyState ? t.to == current_.state : t.from != current_.state) continue;
            if (t.hasExitTime && current_.normalizedTime < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Taking the transition uses up its triggers, so one SetTrigger does not also start a
            // later transition.
            for (const auto& c : t.conditions)
                if (const int p = controller_->FindParameter(c.parameter);
                    p >= 0 &&
                    controller_->parameters()[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
                    params_[static_cast<size_t>(p)] = 0;
            Enter(t.to, t.duration);
            if (anyStateChange) anyStateChange(*this);
            // Leaves at once: the callback may have replaced the controller, and with it the list
            // being walked. At most one transition starts per call.
            return;
        }
}

// ------------------------------------------------------------------ events

bool Animator::FireEvents(StateRun& run) {
    const auto& s = controller_->states()[static_cast<size_t>(run.state)];
    const AnimationClip* clip = s.clip.get();
    if (!clip && !s.blend.empty()) {
        // A blend fires the events of its heaviest clip.
        const float x = Param(controller_->FindParameter(s.blendParameter));
        const BlendChild* best = &s.blend.front();
        for (const auto& c : s.blend)
            if (std::abs(c.threshold - x) < std::abs(best->threshold - x)) best = &c;
        clip = best->clip.get();
    }
    const double before = run.previous, now = run.normalizedTime;
    // Stored before any event fires. `run` is the current state itself, and a receiver may enter a
    // new one into it; a later write would overwrite that state's start mark.
    run.previous = now;
    if (!clip || clip->events().empty() || now <= before) return true;
    const double length = clip->length > 0 ? clip->length : 1.0;
    const unsigned serial = serial_;
    auto fire = [&](const AnimationEvent& e) {
        for (auto* r : gameObject()->GetComponents<AnimationEventReceiver>()) {
            r->OnAnimationEvent(e);
            // After a switch the clip and its events may be gone, so nothing of them may be
            // touched again.
            if (serial != serial_) return false;
        }
        return true;
    };
    if (!clip->loop) {
        if (before >= 1.0) return true;
        for (const auto& e : clip->events()) {
            const double t = clip->length > 0 ? e.time / length : 0.0;
            if (before < t && t <= std::min(now, 1.0) && !fire(e)) return false;
        }
        return true;
    }
    const double first = std::max(0.0, std::floor(before));
    // Each pass k puts an event at k plus its share of the length. Going from 0.9 to 2.2 with an
    // event halfway tests 0.5, 1.5 and 2.5 and fires only 1.5. Passes beyond the cap are dropped,
    // since run.previous has already moved on.
    const double last = std::min(std::floor(now), first + kMaxPassesPerStep - 1);
    for (double k = first; k <= last; ++k)
        for (const auto& e : clip->events()) {
            const double t = k + e.time / length;
            if (before < t && t <= now && !fire(e)) return false;
        }
    return true;
}

// ------------------------------------------------------------------ pose

void Animator::Bind() {
    bound_ = true;
    humanoid_ = HumanoidMap::Build(transform());
    // Every humanoid bone gets a slot, even if no clip moves it. ApplyPose then sets it back each
    // frame; otherwise the turns made by IK and LookAt would pile up from frame to frame.
    for (int b = 0; b < kHumanBoneCount; ++b)
        if (Transform* t = humanoid_.GetBoneTransform(static_cast<HumanBone>(b))) SlotFor(t->name());
}

int Animator::SlotFor(const std::string& boneName) {
    if (auto it = slotByName_.find(boneName); it != slotByName_.end()) return it->second;
    Transform* t = FindDeepChild(transform(), boneName);
    int index = -1;
    if (t) {
        index = static_cast<int>(slots_.size());
        slots_.push_back({t, Ref<GameObject>(t->gameObject()), t->localRotation(), t->localPosition()});
    }
    // Missing bones are stored too, as -1, so the tree is searched only once per name.
    slotByName_.emplace(boneName, index);
    return index;
}

const std::vector<int>& Animator::CurveSlots(const AnimationClip& clip) {
    auto [it, added] = curveSlots_.try_emplace(&clip);
    // Filled once, in the order of clip.curves(), and SampleClip reads both by the same index. A
    // clip must therefore have all its bones before it is first sampled.
    if (added)
        for (const auto& c : clip.curves()) it->second.push_back(SlotFor(c.bone));
    return it->second;
}

void Animator::ResetPose(Pose& pose) const {
    pose.rotations.resize(slots_.size());
    pose.positions.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        pose.rotations[i] = slots_[i].restRotation;
        pose.positions[i] = slots_[i].restPosition;
    }
}

// Slots found while sampling join every pose at their rest values.
void Animator::Fit(Pose& pose) const {
    for (size_t i = pose.rotations.size(); i < slots_.size(); ++i) {
        pose.rotations.push_back(slots_[i].restRotation);
        pose.positions.push_back(slots_[i].restPosition);
    }
}

void Animator::SampleClip(const AnimationClip& clip, double normalizedTime, Pose& pose) {
    // This may add slots, so it must come before Fit, which lengthens the pose to hold them.
    const auto& slots = CurveSlots(clip);
    Fit(pose);
    // Clips of a blend share the normalised time, not the seconds: at 0.5, clips of 1.0 and 0.6
    // seconds are sampled at 0.5 and 0.3, which keeps their movements in step.
    const float t = clip.ClipTime(normalizedTime * clip.length);
    const auto& curves = clip.curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        if (slots[i] < 0) continue;
        const auto s = static_cast<size_t>(slots[i]);
        if (!curves[i].rotations.empty()) pose.rotations[s] = curves[i].SampleRotation(t);
        if (!curves[i].positions.empty()) pose.positions[s] = curves[i].SamplePosition(t);
    }
}

void Animator::SampleState(const StateRun& run, Pose& pose) {
    const auto& s = controller_->states()[static_cast<size_t>(run.state)];
    if (s.clip) return SampleClip(*s.clip, run.normalizedTime, pose);
    if (s.blend.empty()) return;
    const float x = Param(controller_->FindParameter(s.blendParameter));
    const auto& b = s.blend;
    size_t i = 0;
    while (i + 1 < b.size() && x >= b[i + 1].threshold) ++i;
    SampleClip(*b[i].clip, run.normalizedTime, pose);
    if (i + 1 >= b.size() || x <= b[i].threshold) return;
    const float w = (x - b[i].threshold) / (b[i + 1].threshold - b[i].threshold);
    // A buffer of its own, because during a fade `pose` is already scratch_.
    ResetPose(blendScratch_);
    SampleClip(*b[i + 1].clip, run.normalizedTime, blendScratch_);
    // The second clip may have added slots after `pose` was filled, and Mix needs arrays of equal
    // length.
    Fit(pose);
    Mix(pose.rotations, pose.positions, blendScratch_.rotations, blendScratch_.positions, w);
}

void Animator::ApplyPose() {
    for (size_t i = 0; i < slots_.size() && i < pose_.rotations.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.owner) continue;
        s.bone->SetLocalRotation(pose_.rotations[i]);
        s.bone->SetLocalPosition(pose_.positions[i]);
    }
}

void Animator::Update(float dt) {
    if (!controller_ || current_.state < 0) return;
    if (!bound_) Bind();
    const float step = std::max(0.f, dt * speed);
    Advance(current_, step);
    if (IsInTransition()) {
        // The outgoing state keeps moving while it fades, but its events stay silent, as only
        // current_ goes to FireEvents.
        Advance(previous_, step);
        fade_ += step;
        if (fade_ >= fadeDuration_) {
            fadeDuration_ = 0;
            previous_ = {};
        }
    }
    FireEvents(current_);
    // An event may have switched the controller or the state; the figure then shows the new one.
    if (!controller_ || current_.state < 0) return;
    CheckTransitions();

    ResetPose(pose_);
    SampleState(current_, pose_);
    if (IsInTransition()) {
        ResetPose(scratch_);
        SampleState(previous_, scratch_);
        Fit(pose_);
        Fit(scratch_);
        // The mix starts from the old state's pose: 0.05 seconds into a fade of 0.2 the new state
        // weighs 0.25. A fade begun in this update weighs 0, so the figure does not jump.
        Mix(scratch_.rotations, scratch_.positions, pose_.rotations, pose_.positions, fade_ / fadeDuration_);
        std::swap(pose_, scratch_);
    }
    ApplyPose();
    RunIK();
}

// ------------------------------------------------------------------ bones and IK

Transform* Animator::GetBoneTransform(HumanBone bone) {
    // Binding on demand lets callers ask before the first Update. The bones' pose at that moment
    // becomes the rest pose.
    if (!bound_) Bind();
    return humanoid_.GetBoneTransform(bone);
}

void Animator::SetBoneLocalRotation(HumanBone bone, const Quaternion& rotation) {
    if (!bound_) Bind();
    humanoid_.SetBoneLocalRotation(bone, rotation);
}

// Lasts for one frame: RunIK sets the goals back to the animated limb before it calls
// OnAnimatorIK, so set them from there. The weights are not reset and hold until changed.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    goals_[GoalIndex(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    goals_[GoalIndex(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[GoalIndex(goal)].positionWeight = Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[GoalIndex(goal)].rotationWeight = Clamp01(weight);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return goals_[GoalIndex(goal)].position; }
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const { return goals_[GoalIndex(goal)].rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return goals_[GoalIndex(goal)].positionWeight;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    return goals_[GoalIndex(goal)].rotationWeight;
}
void Animator::SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
void Animator::SetLookAtWeight(float weight) { lookAtWeight_ = Clamp01(weight); }

void Animator::RunIK() {
    for (size_t g = 0; g < goals_.size(); ++g)
        if (Transform* end = humanoid_.GetBoneTransform(kLimbs[g].end)) {
            // The animated values are kept apart because a callback may move the goal, and
            // SolveLimb blends from the one to the other.
            goals_[g].position = goals_[g].animatedPosition = end->position();
            goals_[g].rotation = goals_[g].animatedRotation = end->rotation();
        }
    const unsigned serial = serial_;
    // By index: a callback may add components to the object.
    const auto& components = gameObject()->components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i]->enabled()) components[i]->OnAnimatorIK(0);
        if (serial != serial_) return;
    }
    LookAt();
    for (size_t g = 0; g < goals_.size(); ++g) SolveLimb(static_cast<AvatarIKGoal>(g));
}

void Animator::LookAt() {
    Transform* head = humanoid_.GetBoneTransform(HumanBone::Head);
    if (!head || lookAtWeight_ <= 0) return;
    const Vector3 to = lookAtPosition_ - head->position();
    const Vector3 forward = head->forward();
    if (glm::length(to) < 1e-5f) return;
    const float angle = glm::degrees(InteriorAngle(forward, to));
    if (angle < 1e-3f) return;
    // A target 120 degrees off gives a limit of 2/3, so full weight turns the head by 80 degrees
    // and half weight by 40.
    const float limit = std::min(1.f, kLookAtLimitDegrees / angle);
    const Quaternion turn = glm::rotation(glm::normalize(forward), glm::normalize(to));
    head->SetRotation(glm::slerp(kIdentity, turn, lookAtWeight_ * limit) * head->rotation());
}

void Animator::SolveLimb(AvatarIKGoal goal) {
    const Goal& g = goals_[GoalIndex(goal)];
    const Limb& limb = kLimbs[GoalIndex(goal)];
    Transform* upper = humanoid_.GetBoneTransform(limb.upper);
    Transform* middle = humanoid_.GetBoneTransform(limb.middle);
    Transform* end = humanoid_.GetBoneTransform(limb.end);
    if (!upper || !middle || !end) return;
    if (g.positionWeight > 0) {
        const Vector3 target = glm::mix(g.animatedPosition, g.position, g.positionWeight);
        const Vector3 a = upper->position(), b = middle->position(), c = end->position();
        const float lab = glm::length(b - a), lbc = glm::length(c - b);
        // Just short of full length, so an out-of-reach target leaves the limb slightly bent, and
        // never zero.
        const float reach = std::clamp(glm::length(target - a), 1e-4f, (lab + lbc) * 0.9999f);
        // The middle joint opens or closes so that the limb spans the distance to the target.
        const float cosWanted = (lab * lab + lbc * lbc - reach * reach) / (2 * lab * lbc + 1e-12f);
        // By the law of cosines: two bones of 0.4 spanning 0.4 give a cosine of 0.5, so the joint
        // closes to 60 degrees. The clamp covers a target too near for bones of unequal length.
        const float wanted = std::acos(std::clamp(cosWanted, -1.f, 1.f));
        const float now = InteriorAngle(a - b, c - b);
        // Turning about this axis by a positive angle swings the end bone towards the upper joint,
        // so now - wanted closes the limb when positive and opens it when negative.
        Vector3 axis = glm::cross(c - b, a - b);
        if (glm::length(axis) < 1e-6f * (lab * lbc + 1e-12f))
            axis = StraightLimbBendAxis(*middle, c - b, limb.bendSign);
        middle->SetRotation(glm::angleAxis(now - wanted, glm::normalize(axis)) * middle->rotation());
        // Then the whole limb turns about the upper joint to point at the target.
        const Vector3 from = end->position() - a, to = target - a;
        // `from` was measured after the middle joint had turned and carried the end bone along.
        // Vectors without length are skipped, as they cannot be normalised.
        if (glm::length(from) > 1e-6f && glm::length(to) > 1e-6f)
            upper->SetRotation(glm::rotation(glm::normalize(from), glm::normalize(to)) * upper->rotation());
    }
    // Comes last, since turning the upper bones also turns the end bone.
    if (g.rotationWeight > 0) end->SetRotation(glm::slerp(end->rotation(), g.rotation, g.rotationWeight));
}

// ------------------------------------------------------------------ lifecycle

void Animator::OnEnable() { AnimationSystem::Of(*Engine::Current()).Add(*this); }
// The engine or its system may already be gone at shutdown, so this only looks for the system,
// where Of would create one. Remove also takes the animator out of a pass that is still running.
void Animator::OnDisable() {
    if (auto* s = Engine::Current() ? Engine::Current()->GetSystem<AnimationSystem>() : nullptr)
        s->Remove(*this);
}

void Animator::VisitFields(FieldVisitor& v) const {
    v.Field("controller", controller_ ? controller_->name : std::string{});
    v.Field("state", GetCurrentStateName());
    v.Field("normalizedTime", normalizedTime());
}

}  // namespace tv
