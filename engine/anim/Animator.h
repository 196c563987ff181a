#pragma once
// Plays an AnimatorController on the figure below its object: parameters drive transitions
// between states, the pose is written to the bone transforms, clip events call the object's
// AnimationEventReceiver components, and an IK pass (Component::OnAnimatorIK) can move hands,
// feet and head and set bone rotations before the skinned meshes are drawn.
// The animation system updates every enabled animator once a frame, after LateUpdate.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
public:
    float speed = 1;
    // Runs whenever an animator goes into another state (by a transition, Play or CrossFade):
    // the game's whoosh for animated panels hangs on it.
    static inline std::function<void(Animator&)> anyStateChange;

    // Parameters take the controller's defaults and play starts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Loads the controller registered under `name`; a missing one leaves the animator without
    // a controller (logged) and returns false.
    bool SetController(const std::string& name);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Unknown parameter names are ignored (reads give false / 0).
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    // Jumps to the state from its start (no fade); false for an unknown state.
    bool Play(const std::string& state);
    bool CrossFade(const std::string& state, float seconds);
    bool IsName(const std::string& state) const;
    std::string GetCurrentStateName() const;
    // Time in the current state in loops of its motion (1 = one full pass).
    float normalizedTime() const { return current_.normalizedTime; }
    bool IsInTransition() const { return fadeDuration_ > 0; }

    // Advances by dt seconds (times `speed`), poses the figure, fires events, runs the IK pass.
    // Update(0) poses the figure where it stands now.
    void Update(float dt);

    // Humanoid bones of the figure below this object.
    Transform* GetBoneTransform(HumanBone bone);
    void SetBoneLocalRotation(HumanBone bone, const Quaternion& rotation);

    // IK, used inside OnAnimatorIK. A goal's position and rotation read what the animation gives
    // until set in this pass; weights persist between passes (0: the limb keeps the animation).
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vector3& position);
    void SetLookAtWeight(float weight);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) const override;

private:
    struct StateRun {
        int state = -1;
        double normalizedTime = 0;
        double previous = 0;  // normalized time at the last event check
    };
    struct Slot {
        Transform* bone;
        Ref<GameObject> owner;
        Quaternion restRotation;
        Vector3 restPosition;
    };
    struct Pose {
        std::vector<Quaternion> rotations;
        std::vector<Vector3> positions;
    };
    struct Goal {
        Vector3 position{0, 0, 0}, animatedPosition{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0}, animatedRotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };

    void Bind();
    int SlotFor(const std::string& boneName);
    const std::vector<int>& CurveSlots(const AnimationClip& clip);
    float StateLength(const AnimatorState& s) const;
    void Advance(StateRun& run, float dt) const;
    void Enter(int state, float fade);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void CheckTransitions();
    bool FireEvents(StateRun& run);
    void SampleState(const StateRun& run, Pose& pose);
    void SampleClip(const AnimationClip& clip, double normalizedTime, Pose& pose);
    void ResetPose(Pose& pose) const;
    void Fit(Pose& pose) const;
    void ApplyPose();
    void RunIK();
    void LookAt();
    void SolveLimb(AvatarIKGoal goal);
    float Param(int index) const { return index >= 0 ? params_[static_cast<size_t>(index)] : 0.f; }

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> params_;
    std::vector<std::vector<int>> conditionParams_;  // per transition, per condition
    StateRun current_, previous_;
    float fade_ = 0, fadeDuration_ = 0;
    unsigned serial_ = 0;  // changes whenever the playing state or controller changes

    HumanoidMap humanoid_;
    bool bound_ = false;
    std::vector<Slot> slots_;
    std::unordered_map<std::string, int> slotByName_;
    std::unordered_map<const AnimationClip*, std::vector<int>> curveSlots_;
    Pose pose_, scratch_, blendScratch_;

    std::array<Goal, 4> goals_{};
    Vector3 lookAtPosition_{0, 0, 0};
    float lookAtWeight_ = 0;
};

}  // namespace tv
