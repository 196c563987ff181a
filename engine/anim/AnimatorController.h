#pragma once
// The asset an Animator plays: parameters, states (a clip or a 1D blend of clips) and the
// transitions between them. Controllers are registered by name with
// Resources::Register<AnimatorController> and shared by every animator that loads them.
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace tv {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type;
    float defaultValue = 0;  // bools and triggers: non-zero is true
};

// Children of a 1D blend, sorted by threshold along the blend parameter.
struct BlendChild {
    float threshold;
    std::shared_ptr<const AnimationClip> clip;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null for a blend state
    std::string blendParameter;                 // set for a blend state
    std::vector<BlendChild> blend;
    float speed = 1;
};

enum class ConditionMode { If, IfNot, Greater, Less };

struct TransitionCondition {
    ConditionMode mode;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    float duration = 0;  // crossfade in seconds

    AnimatorTransition& When(ConditionMode mode, std::string parameter, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name) : name(std::move(name)) {}
    std::string name;
    int defaultState = 0;

    void AddParameter(std::string parameter, AnimatorParameterType type, float defaultValue = 0);
    int AddState(std::string state, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    int AddBlendState(std::string state, std::string parameter, std::vector<BlendChild> children,
                      float speed = 1);
    // Between named states; an empty `from` is a transition from any state. Unknown names give
    // a transition that never fires (logged).
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);

    int FindState(const std::string& state) const;          // -1 when absent
    int FindParameter(const std::string& parameter) const;  // -1 when absent
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace tv
