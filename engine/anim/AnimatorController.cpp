/*
 * Fills a controller's lists and resolves state names to indices as transitions are added. An
 * index is a position in its list and entries are only ever appended, so indices already handed
 * out stay valid. States must be added before the transitions that name them.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace tv {

void AnimatorController::AddParameter(std::string parameter, AnimatorParameterType type, float defaultValue) {
    parameters_.push_back({std::move(parameter), type, defaultValue});
}

int AnimatorController::AddState(std::string state, std::shared_ptr<const AnimationClip> clip, float speed) {
    states_.push_back({std::move(state), std::move(clip), {}, {}, speed});
    return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::AddBlendState(std::string state, std::string parameter,
                                      std::vector<BlendChild> children, float speed) {
    // Callers may pass children in any order: thresholds 1, 0, 0.5 are stored as 0, 0.5, 1.
    std::sort(children.begin(), children.end(),
              [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    states_.push_back({std::move(state), nullptr, std::move(parameter), std::move(children), speed});
    return static_cast<int>(states_.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    AnimatorTransition t;
    t.from = from.empty() ? -1 : FindState(from);
    t.to = FindState(to);
    if ((!from.empty() && t.from < 0) || t.to < 0) {
        Log::Warn("Animator controller {}: no state for a transition {} -> {}", name, from, to);
        // An unknown source also leaves `from` at -1, which reads as "any state", so the -1 in
        // `to` is what marks the transition as dead.
        t.to = -1;
    }
    transitions_.push_back(std::move(t));
    // The reference points into the vector, so finish chaining When or Duration on it before
    // adding another transition.
    return transitions_.back();
}

int AnimatorController::FindState(const std::string& state) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameter) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameter) return static_cast<int>(i);
    return -1;
}

}  // namespace tv
