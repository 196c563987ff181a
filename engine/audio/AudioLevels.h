#pragma once
#include <algorithm>

namespace tv {

// Volumes and pitches are kept within 0..`top`; anything that is not a number reads as 0.
inline float ClampLevel(float v, float top) { return v >= 0.f ? std::min(v, top) : 0.f; }

}  // namespace tv
