/*
 * Finds rows of the prop table by either of their two names and reports how many placement points
 * a level holds.
 */
#include "game/challenges/LevelCreater.h"

#include <string>

namespace {

// `of` picks the name to compare: group "Ramp10" and list "Ramp" both give row 4, while group
// "Ramp" gives -1.
template <class Of>
int RowWhere(Of of, std::string_view name) {
    for (size_t i = 0; i < kParkProps.size(); ++i)
        if (of(kParkProps[i]) == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int ParkPropRow(std::string_view group) {
    return RowWhere([](const ParkProp& p) { return p.group; }, group);
}

int ParkPropList(std::string_view list) {
    return RowWhere([](const ParkProp& p) { return p.list; }, list);
}

void LevelCreater::VisitFields(tv::FieldVisitor& v) const {
    int points = 0;
    for (const auto& l : lists) points += static_cast<int>(l.size());
    v.Field("points", points);
    for (size_t i = 0; i < kParkProps.size(); ++i)
        v.Field(kParkProps[i].list, static_cast<int>(lists[i].size()));
}
