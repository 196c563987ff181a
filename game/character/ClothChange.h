#pragma once
// Dresses a figure from the profile: below this object, the child named mainObject holds one
// child per clothing category (its items category + "_" + number, in order) and a "Body" child
// with the bare body parts. On the character screen the items are switched one by one; in every
// other scene the outfit is fixed when the scene starts: worn items stay, the others go, and the
// rest is merged into one skinned mesh (SkinnedMeshCombiner) posed as the scene's settings say.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <map>
#include <span>
#include <string>
#include <string_view>

class ClothChange : public tv::Component {
public:
    std::map<std::string, tv::Ref<tv::GameObject>, std::less<>> clothes;  // every item and body part
    std::string mainObject = "Male";
    // The pose once built: Euler angles (degrees), local scale and local position.
    tv::Vector3 rotation{0, 0, 0}, scale{1, 1, 1}, position{0, 0, 0};
    tv::Ref<tv::GameObject> reflectionProbe;
    std::map<std::string, int, std::less<>> savedClothes;  // the outfit as it was on waking

    // Bound to the category buttons: puts on the category's next item (after the last, the first).
    void ChangeCloth(const std::string& clothCategory);
    // Bound to the way out without confirming: the outfit worn before trying on comes back.
    void GetOldClothes();

    void Awake() override;
    // Besides the saved outfit: `worn`, the items and body parts the figure draws (names in
    // order, separated by spaces; the empty choices draw nothing), and `renderers`, the skinned
    // renderers drawing it.
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    tv::Transform* Figure() const;
    void Dress();
    void PassiveCloth(std::span<const std::string_view> names);
    void ActiveCloth(std::span<const std::string_view> names);
    tv::Routine Build();
    void Merge(tv::Transform* figure);
    void Pose();
    std::string Worn() const;

    std::string merged_;  // what the figure showed when it was merged (its items are gone since)
    bool isMerged_ = false;
};
