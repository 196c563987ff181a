#pragma once
// What the wardrobe's items do to one another: putting an item on takes off the items it cannot
// be worn with (a full mask leaves no room for a cap or glasses) and hides or shows the bare body
// parts it covers or uncovers; and the outfit a new player starts in.
#include <span>
#include <string_view>

namespace ClothTables {

// The items and body parts taken off when `item` is put on (empty for most items).
std::span<const std::string_view> OptionsPassiveCloth(std::string_view item);
// The body parts shown again when `item` is put on with a category button.
std::span<const std::string_view> OptionsActiveCloth(std::string_view item);

struct Worn {
    std::string_view category;
    int index;
};
// A new player's outfit, one entry per clothing category.
std::span<const Worn> FirstOutfit();

// Index 3 of a category is "nothing worn" (or the bare body for tops and gloves).
inline constexpr int kNothingWorn = 3;

}  // namespace ClothTables
