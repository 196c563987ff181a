/*
 * Answers what putting on a wardrobe item does to the rest of the figure, from two constant rule
 * tables. kTakeOff gives the names to remove and kShow the bare body parts to bring back; both
 * public lookups pass the item name to Lookup, which returns a list or an empty span. The spans
 * view constant arrays that live as long as the program, so callers may keep them. The code
 * changes no figure itself; the caller applies the names.
 */
#include "game/character/ClothTables.h"

#include <algorithm>
#include <array>

namespace ClothTables {
namespace {

using Names = std::span<const std::string_view>;

// Up to four items sharing one effect. Unused slots stay empty, and affected is a view, so it must
// point at an array with static lifetime.
struct Rule {
    std::array<std::string_view, 4> items;  // putting any of these on (unused slots empty) ...
    Names affected;                         // ... acts on these
};

constexpr std::string_view kMask1Off[] = {"Moustaches_1", "Moustaches_2", "Moustaches_3", "Hats_1",
                                          "Hats_2",       "Hats_3",       "Eyewears_1",   "Eyewears_2",
                                          "Eyewears_3",   "Beards_1",     "Beards_2",     "Beards_3"};
constexpr std::string_view kMask2Off[] = {"Moustaches_1", "Moustaches_2", "Moustaches_3",
                                          "Beards_1",     "Beards_2",     "Beards_3",
                                          "Hairs_1",      "Hairs_2",      "Hairs_3"};
constexpr std::string_view kMask3Off[] = {"Moustaches_1", "Moustaches_2", "Moustaches_3", "Beards_1",
                                          "Beards_2",     "Beards_3",     "Hats_1"};
constexpr std::string_view kFaceHairOff[] = {"Masks_2", "Masks_3"};
constexpr std::string_view kHat1Off[] = {"Masks_1", "Hairs_1", "Hairs_2", "Masks_3"};
constexpr std::string_view kHat2Off[] = {"Hairs_1", "Hairs_2", "Masks_2"};
constexpr std::string_view kHat3Off[] = {"Hairs_1", "Hairs_2", "Masks_1", "Masks_2"};
constexpr std::string_view kHair12Off[] = {"Hats_2", "Hats_3", "Masks_2"};
constexpr std::string_view kHair3Off[] = {"Masks_2"};
constexpr std::string_view kEyewearOff[] = {"Masks_1"};
// Gloves_1 and Gloves_3 hide both hand parts, while Gloves_2 hides Body_Hands_1 and relies on
// kFingers to bring Body_Hands_2 back.
constexpr std::string_view kGloves13Off[] = {"Body_Hands_1", "Body_Hands_2"};
constexpr std::string_view kGloves2Off[] = {"Body_Hands_1"};
constexpr std::string_view kTops13Off[] = {"Body_1"};
constexpr std::string_view kTops2Off[] = {"Body_1", "Body_Arm_1"};
constexpr std::string_view kShoesOff[] = {"Body_Feets_1"};
constexpr std::string_view kBottoms1Off[] = {"Body_Legs_1"};
constexpr std::string_view kBottoms23Off[] = {"Body_Legs_1", "Body_Legs_2"};

// Rules work one way: Hats_1 and Masks_1 exclude each other because both have a row naming the
// other. Keep an item in a single row, since Lookup stops at the first match.
constexpr Rule kTakeOff[] = {
    {{"Masks_1"}, kMask1Off},
    {{"Masks_2"}, kMask2Off},
    {{"Masks_3"}, kMask3Off},
    {{"Moustaches_1", "Beards_1", "Beards_2", "Beards_3"}, kFaceHairOff},
    {{"Hats_1"}, kHat1Off},
    {{"Hats_2"}, kHat2Off},
    {{"Hats_3"}, kHat3Off},
    {{"Hairs_1", "Hairs_2"}, kHair12Off},
    {{"Hairs_3"}, kHair3Off},
    {{"Eyewears_1", "Eyewears_2", "Eyewears_3"}, kEyewearOff},
    {{"Gloves_1", "Gloves_3"}, kGloves13Off},
    {{"Gloves_2"}, kGloves2Off},
    {{"Tops_1", "Tops_3"}, kTops13Off},
    {{"Tops_2"}, kTops2Off},
    {{"Shoes_1", "Shoes_2", "Shoes_3"}, kShoesOff},
    {{"Bottoms_1"}, kBottoms1Off},
    {{"Bottoms_2", "Bottoms_3"}, kBottoms23Off},
};

constexpr std::string_view kArms[] = {"Body_Arm_1"};
constexpr std::string_view kArmsAndTorso[] = {"Body_Arm_1", "Body_1"};
constexpr std::string_view kShins[] = {"Body_Legs_2"};
constexpr std::string_view kFingers[] = {"Body_Hands_2"};
constexpr std::string_view kHands[] = {"Body_Hands_2", "Body_Hands_1"};

// Brings back what another item of the category hid: Tops_2 hides Body_1 and Body_Arm_1, so
// changing to Tops_1 must show the arms again while the torso stays hidden.
constexpr Rule kShow[] = {
    {{"Tops_1", "Tops_3"}, kArms}, {{"Tops_4"}, kArmsAndTorso}, {{"Bottoms_1"}, kShins},
    {{"Gloves_2"}, kFingers},      {{"Gloves_4"}, kHands},
};

Names Lookup(std::span<const Rule> rules, std::string_view item) {
    // Without the empty check, an empty item would equal an unused slot and return the first row's
    // list.
    for (const Rule& r : rules)
        if (!item.empty() && std::find(r.items.begin(), r.items.end(), item) != r.items.end())
            return r.affected;
    return {};
}

// Indices count from 0 and item names from 1, so Hairs 0 is Hairs_1 and Bottoms 2 is Bottoms_3;
// the 3 for Masks and Hats is kNothingWorn.
constexpr std::array<Worn, 10> kFirstOutfit{{{"Beards", 1},
                                             {"Bottoms", 2},
                                             {"Eyewears", 1},
                                             {"Gloves", 1},
                                             {"Hairs", 0},
                                             {"Masks", 3},
                                             {"Moustaches", 1},
                                             {"Shoes", 1},
                                             {"Tops", 1},
                                             {"Hats", 3}}};

}  // namespace

std::span<const std::string_view> OptionsPassiveCloth(std::string_view item) {
    return Lookup(kTakeOff, item);
}
std::span<const std::string_view> OptionsActiveCloth(std::string_view item) { return Lookup(kShow, item); }
std::span<const Worn> FirstOutfit() { return kFirstOutfit; }

}  // namespace ClothTables
