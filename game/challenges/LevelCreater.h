#pragma once
// One parking level, a passive description: for every prop type a list of placement points (a
// point's world position, world rotation and local scale go to a pooled prop; for some types its
// tag too), the car's start point and the finish marker's point.
//
// The prop table: the rows in the order of the lists, each with the name of its group under the
// prop container and how the tag reaches the placed prop.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>
#include <string_view>
#include <vector>

struct ParkProp {
    enum class Tag {
        Pool,            // the pooled instance keeps its own tag
        Point,           // the point's tag is copied to the instance first
        PointFirstChild  // the tag of the point's first child goes to the instance's first child
    };
    std::string_view list, group;
    Tag tag = Tag::Pool;
};

inline constexpr std::array<ParkProp, 39> kParkProps{{
    {"RoadCone_A", "RoadCone_A"},
    {"RoadCone_B", "RoadCone_B"},
    {"RoadCone_D", "RoadCone_D"},
    {"RoadCone_E", "RoadCone_E"},
    {"Ramp", "Ramp10"},
    {"box1", "box 1"},
    {"box2", "box 2"},
    {"bag_3", "bag_3"},
    {"bag_4", "bag_4"},
    {"AnimProp1", "AnimProp1"},
    {"AnimProp2", "AnimProp2"},
    {"AnimProp3", "AnimProp3"},
    {"barrel1", "barrel 1"},
    {"barrel4", "barrel 4"},
    {"containe2", "containe 2", ParkProp::Tag::Point},
    {"container1", "container 1", ParkProp::Tag::Point},
    {"wall_1", "wall_1"},
    {"wall_2", "wall_2"},
    {"wall_3", "wall_3"},
    {"wall_4", "wall_4", ParkProp::Tag::Point},
    {"wall_5", "wall_5"},
    {"wall_6", "wall_6", ParkProp::Tag::Point},
    {"wooden_platform_2", "wooden_platform_2", ParkProp::Tag::PointFirstChild},
    {"RoadBlock_A", "RoadBlock_A"},
    {"RoadBlock_B", "RoadBlock_B"},
    {"RoadBlock_C", "RoadBlock_C"},
    {"RoadBlock_D", "RoadBlock_D"},
    {"RampBox004", "RampBox.004"},
    {"RampBox005", "RampBox.005"},
    {"RampBox006", "RampBox.006"},
    {"RampBox007", "RampBox.007"},
    {"RampBox_CloseLong", "RampBox_CloseLong"},
    {"RampBox_CloseSmall", "RampBox_CloseSmall"},
    {"RampBox_OpenLong", "RampBox_OpenLong"},
    {"RampBox_OpenSmall", "RampBox_OpenSmall"},
    {"RampRoad_Thick", "RampRoad_Thick"},
    {"RampRoad_Thin", "RampRoad_Thin"},
    {"WaterTank", "WaterTank"},
    {"Concrete_Oval", "concrete_oval"},
}};

// The two single points, whose groups are moved themselves.
inline constexpr std::string_view kStartPosGroup = "StartPos", kFinishGroup = "Finish";

// The row whose group is named `group` exactly, or -1.
int ParkPropRow(std::string_view group);
// The row whose list is named `list` exactly, or -1.
int ParkPropList(std::string_view list);

class LevelCreater : public tv::Component {
public:
    // Indexed by the prop table's rows.
    std::array<std::vector<tv::Ref<tv::GameObject>>, kParkProps.size()> lists;
    tv::Ref<tv::GameObject> StartPos, Finish;

    void VisitFields(tv::FieldVisitor& v) const override;
};
