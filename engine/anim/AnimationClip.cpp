/*
 * Stores keys and events sorted by time and samples a bone's curves between them. Every insertion
 * goes through an upper-bound search, and Locate relies on that order. ClipTime turns play time
 * into the time the curves are sampled at.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace tv {
namespace {
// Index of the last key at or before t, and the blend factor to the next one.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float t) {
    // Keys at 0, 1 and 3 with t = 2 give index 1 and blend 0.5. Before the first key and from the
    // last one on the blend is 0, which tells the samplers not to read key i + 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    if (it == keys.begin()) return {0, 0.f};
    const size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    if (i + 1 >= keys.size()) return {i, 0.f};
    const float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0 ? (t - keys[i].time) / span : 0.f};
}
template <class Key>
void InsertSorted(std::vector<Key>& keys, Key k) {
    // A key with the time of an earlier one goes after it, so two keys at one time make a jump to
    // the later added.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), k.time, [](float v, const Key& e) { return v < e.time; });
    keys.insert(it, k);
}
}  // namespace

Quaternion BoneCurve::SampleRotation(float t) const {
    if (rotations.empty()) return kIdentity;
    const auto [i, f] = Locate(rotations, t);
    if (f <= 0) return rotations[i].value;
    return glm::slerp(rotations[i].value, rotations[i + 1].value, f);
}

Vector3 BoneCurve::SamplePosition(float t) const {
    if (positions.empty()) return Vec3::zero;
    const auto [i, f] = Locate(positions, t);
    if (f <= 0) return positions[i].value;
    return glm::mix(positions[i].value, positions[i + 1].value, f);
}

BoneCurve& AnimationClip::Curve(const std::string& bone) {
    for (auto& c : curves_)
        if (c.bone == bone) return c;
    // Growing the list can move every curve, so a returned reference is good only until the next
    // call.
    curves_.push_back(BoneCurve{bone, {}, {}});
    return curves_.back();
}

AnimationClip& AnimationClip::Rotate(const std::string& bone, float time, const Vector3& eulerDegrees) {
    return Rotate(bone, time, Euler(eulerDegrees));
}

AnimationClip& AnimationClip::Rotate(const std::string& bone, float time, const Quaternion& rotation) {
    InsertSorted(Curve(bone).rotations, RotationKey{time, rotation});
    return *this;
}

AnimationClip& AnimationClip::Move(const std::string& bone, float time, const Vector3& localPosition) {
    InsertSorted(Curve(bone).positions, PositionKey{time, localPosition});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, int intParameter) {
    // Kept inside the clip because the animator looks for events between the start and end of a
    // pass.
    AnimationEvent e{std::clamp(time, 0.f, length), std::move(functionName), intParameter};
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float v, const AnimationEvent& x) { return v < x.time; });
    events_.insert(it, std::move(e));
    return *this;
}

float AnimationClip::ClipTime(double elapsed) const {
    if (length <= 0 || elapsed <= 0) return 0.f;
    if (!loop) return static_cast<float>(std::min<double>(elapsed, length));
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
}

}  // namespace tv
