#pragma once
// The parking levels' props: one low-poly look and solid shape for each group of the prop
// table, and the pools of them under the prop container.
#include "engine/math/Math.h"

namespace maps {
using namespace tv;
}

#include <string_view>

namespace tv {
class GameObject;
}

namespace maps {

// Under `container`, in the prop table's order, one group per row holding `poolSize(row)`
// inactive instances named after the group and their index ("RoadCone_A (0)", ...).
void BuildPropPools(tv::GameObject* container, int (*poolSize)(int row));

// Half the footprint of a prop of group `group` (x across, z along, unrotated), and whether its
// pool tags it as a crash object.
tv::Vector2 PropHalfFootprint(std::string_view group);
bool PropCrashes(std::string_view group);

}  // namespace maps
