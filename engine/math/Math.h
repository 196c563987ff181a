#pragma once
// The engine's math: GLM types with the game data's conventions.
// Axes: x right, y up, z forward (left-handed, as the content is authored).
// Euler angles are in degrees and applied z first, then x, then y: R = Ry * Rx * Rz.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tv {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace Vec3

inline const Quaternion kIdentity{1, 0, 0, 0};

// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// The Euler angles (degrees, each in [0, 360)) of a rotation, inverse of Euler().
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation turning `forward` (z) to the direction and `up` (y) as close to `upwards` as possible.
Quaternion LookRotation(const Vector3& direction, const Vector3& upwards = Vec3::up);

float Distance(const Vector3& a, const Vector3& b);
float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Angle between two rotations in degrees.
float Angle(const Quaternion& a, const Quaternion& b);
float DeltaAngle(float current, float target);  // shortest difference in degrees, -180..180
float Repeat(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 Normalized(const Vector3& v);  // zero for a (near) zero vector
float Clamp01(float v);
float InverseLerp(float a, float b, float v);

// Translation, rotation, scale to a matrix.
Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

}  // namespace tv
