/*
 * Names path statuses for display and measures a path along its corners.
 */
#include "engine/nav/NavPath.h"

namespace tv {

const char* ToString(NavPathStatus status) {
    switch (status) {
        case NavPathStatus::Complete:
            return "Complete";
        case NavPathStatus::Partial:
            return "Partial";
        case NavPathStatus::Invalid:
            return "Invalid";
    }
    // Reached only by values outside the enumeration.
    return "Invalid";
}

// Fewer than two corners give 0.
float NavPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace tv
