#pragma once
// The figure's body parts and clothing items: each a skinned mesh on the figure's skeleton with
// a small texture, one for all items of a look (none for the empty choices).
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace tv {

struct FigureItem {
    std::string name;
    std::shared_ptr<Mesh> mesh;        // empty for "nothing worn"
    std::shared_ptr<Texture> texture;  // null for "nothing worn"
};

struct FigureCategory {
    std::string name;
    std::vector<FigureItem> items;  // named name + "_" + (i + 1)
};

// "Beards", "Bottoms", "Eyewears", "Gloves", "Hairs", "Masks", "Moustaches", "Shoes", "Tops",
// "Hats", four items each. In every category but "Bottoms" and "Shoes" the fourth is empty:
// nothing worn (for "Tops" and "Gloves" the bare body shows).
std::vector<FigureCategory> MakeFigureClothes();

// "Body_1" (torso), "Body_Arm_1", "Body_Hands_1" (palms), "Body_Hands_2" (fingers),
// "Body_Legs_1" (hips and thighs), "Body_Legs_2" (shins), "Body_Feets_1", and "Body_Head_1"
// (head and neck, which no clothing rule hides).
std::vector<FigureItem> MakeFigureBody();

}  // namespace tv
