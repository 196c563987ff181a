/*
 * Turns Euler angles, axes and look directions into quaternions and back, with the angle, stepping
 * and matrix helpers that go with them. EulerAngles takes apart the very product Euler builds, so
 * the two must change together. Normalized maps near-zero vectors to zero, and cosines are limited
 * to 1 before acos, so neither yields NaN.
 */
#include "engine/math/Math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace tv {
namespace {
constexpr float kEpsilon = 1e-6f;
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative angle would otherwise come out as almost 360: -0.00001 becomes 359.99999 and
    // then 0.
    if (r >= 360.f - 1e-4f) r = 0;
    return r + 0.f;  // never -0
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quaternion Euler(const Vector3& d) {
    return AngleAxis(d.y, Vec3::up) * AngleAxis(d.x, Vec3::right) * AngleAxis(d.z, Vec3::forward);
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // R = Ry * Rx * Rz; read the angles off the matrix entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float r12 = m[2][1];  // row 1, col 2 = -sin(x)
    float x, y, z;
    const float sx = std::clamp(-r12, -1.f, 1.f);
    x = std::asin(sx);
    // Both atan2 calls share the factor cos(x), which cancels because asin keeps x within -90..90.
    // The result may name the same rotation differently: Euler(100, 0, 0) reads back as (80, 180,
    // 180).
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        z = 0;
        // Only a combination of y and z can be read here: Euler(90, 30, 10) comes back as about
        // (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& direction, const Vector3& upwards) {
    Vector3 f = Normalized(direction);
    if (glm::length(f) < kEpsilon) return kIdentity;
    Vector3 r = glm::cross(upwards, f);
    if (glm::length(r) < kEpsilon) r = glm::cross(Vec3::forward, f);  // looking straight up/down
    if (glm::length(r) < kEpsilon) r = Vec3::right;
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

float Angle(const Vector3& from, const Vector3& to) {
    const float d = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (d < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / d, -1.f, 1.f)));
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float a = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence abs. Differences under about 0.16 degrees count as 0.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return d > 1.f - kEpsilon ? 0.f : glm::degrees(std::acos(d) * 2.f);
}

float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.f, length); }

float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference of -340 repeats to 20; from 10 to 350 it is 340, then -20.
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < kEpsilon) return target;
    return current + d / len * maxDelta;
}

Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3::zero;
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }

Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(r);
    // Scaling the columns applies the scale before the rotation, along the object's own axes.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1);
    return m;
}

}  // namespace tv
