/*
 * Dresses the test figure through ClothChange and checks which parts are shown and what the
 * profile stores. Stored indices run from 0 to 3 while item names run from 1 to 4, so index 2 of
 * Shoes is Shoes_3, and index 3, the empty item, means nothing worn. A test that needs a stored
 * outfit fills the profile before Dress(), because the component dresses the figure from it as the
 * scene loads. After that, ChangeCloth steps one category at a time, and two tables list what an
 * item takes off and which body parts it shows.
 */
#include "FigureFixture.h"

#include "game/character/ClothChange.h"
#include "game/character/ClothTables.h"
#include "game/profile/Profile.h"

#include <limits>
#include <set>
#include <string>

namespace tv::test {
namespace {

class ClothChangeTest : public FigureTest {
protected:
    ClothChange* Dress() {
        ClothChange* cloth = nullptr;
        // The component is added while the scene builds, so the whole figure exists by the time it
        // wakes. The scene loads within this call, which is why the captured pointer is set on
        // return.
        Load("Characters", [&](GameObject& g) { cloth = g.AddComponent<ClothChange>(); });
        return cloth;
    }
    // Puts `item` on with its category's button, from the item before it.
    static void PutOn(ClothChange* cloth, const std::string& category, int index) {
        // ChangeCloth moves one step on from the stored index, so the index before the wanted one
        // is stored: 1 to reach 2, and 3 to reach 0 by wrapping round.
        Profile::SetInt(category, index == 0 ? 3 : index - 1);
        cloth->ChangeCloth(category);
    }
    // Every item and body part shown at the moment.
    std::set<std::string> ShownParts() const {
        std::set<std::string> shown;
        for (const auto& [name, ref] : clothes())
            if (ref && ref->activeSelf()) shown.insert(name);
        return shown;
    }
    const std::map<std::string, Ref<GameObject>, std::less<>>& clothes() const {
        return figure_->GetComponent<ClothChange>()->clothes;
    }
};

TEST_F(ClothChangeTest, AFreshProfileWearsTheFirstOutfitOnce) {
    Dress();
    // The flag is up once the first outfit has been given; with it already up, a stored outfit is
    // kept, as the next test shows.
    EXPECT_TRUE(Profile::GetBool(ProfileKeys::FirstClothes));
    for (const auto& [category, index] : {std::pair{"Beards", 1},
                                          {"Bottoms", 2},
                                          {"Eyewears", 1},
                                          {"Gloves", 1},
                                          {"Hairs", 0},
                                          {"Masks", 3},
                                          {"Moustaches", 1},
                                          {"Shoes", 1},
                                          {"Tops", 1},
                                          {"Hats", 3}}) {
        EXPECT_EQ(Profile::GetInt(category), index) << category;
        // Exactly one item per category may be active: for Bottoms, index 2 means Bottoms_3 is
        // shown and the other three are not.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Shown(std::string(category) + "_" + std::to_string(i + 1)), i == index)
                << category << i;
    }
    // The second top and the third bottom cover the torso, arms and legs; the boots the feet.
    EXPECT_FALSE(Shown("Body_1"));
    EXPECT_FALSE(Shown("Body_Arm_1"));
    EXPECT_FALSE(Shown("Body_Legs_1"));
    EXPECT_FALSE(Shown("Body_Legs_2"));
    EXPECT_FALSE(Shown("Body_Feets_1"));
    EXPECT_FALSE(Shown("Body_Hands_1"));
    EXPECT_TRUE(Shown("Body_Hands_2"));  // fingers out of the fingerless gloves
}

TEST_F(ClothChangeTest, AStoredOutfitIsKeptAndRememberedForUndo) {
    // Without this flag the first outfit would be put on in place of the indices stored below.
    Profile::SetBool(ProfileKeys::FirstClothes, true);
    Profile::SetInt("Shoes", 2);
    Profile::SetInt("Tops", 3);
    ClothChange* cloth = Dress();
    EXPECT_TRUE(Shown("Shoes_3"));
    EXPECT_TRUE(Shown("Tops_4"));
    EXPECT_EQ(cloth->savedClothes.at("Shoes"), 2);
    // Beards was never stored and reads as 0, so it is remembered as the first item, not as
    // nothing worn.
    EXPECT_EQ(cloth->savedClothes.at("Beards"), 0);
    // The map holds hidden parts and the empty fourth items too: 40 items and 7 body parts make
    // 47.
    EXPECT_EQ(cloth->clothes.size(), 10u * 4u + kBodyParts.size());
}

TEST_F(ClothChangeTest, ABareChoiceShowsTheBodyWhateverTheFigureShowedBefore) {
    Profile::SetBool(ProfileKeys::FirstClothes, true);
    Profile::SetInt("Tops", 3);
    Profile::SetInt("Gloves", 3);
    Profile::SetInt("Shoes", 0);
    Load("Characters", [](GameObject& g) {
        g.AddComponent<ClothChange>();
        // Hidden during the build, before the component wakes, so a body part seen afterwards must
        // have been shown by the dressing itself.
        for (const std::string& part : kBodyParts) GameObject::FindAny(part)->SetActive(false);
    });
    for (const char* bare : {"Body_1", "Body_Arm_1", "Body_Hands_1", "Body_Hands_2"})
        EXPECT_TRUE(Shown(bare)) << bare;
    EXPECT_FALSE(Shown("Body_Feets_1"));  // in the first shoes
}

TEST_F(ClothChangeTest, DressingFollowsWhatEarlierItemsTookOff) {
    Profile::SetBool(ProfileKeys::FirstClothes, true);
    // Nothing worn anywhere, so that the hair and the hat set below are the one clash.
    for (const char* category : ProfileKeys::ClothCategories) Profile::SetInt(category, 3);
    Profile::SetInt("Hairs", 0);
    Profile::SetInt("Hats", 1);  // the second hat does not go with the first hair, dressed before it
    ClothChange* cloth = Dress();
    EXPECT_TRUE(Shown("Hairs_1"));
    EXPECT_FALSE(Shown("Hats_2"));
    // The hair stored 3 for Hats before the hat's turn came, and the dressing went by that new
    // value. Had it used the 1 read at the start, the second hat would have gone on and taken the
    // hair off, as its row in the table below says.
    EXPECT_EQ(Profile::GetInt("Hats"), 3);
    // The undo record keeps the outfit as it was stored, before dressing took anything off.
    EXPECT_EQ(cloth->savedClothes.at("Hats"), 1);
}

TEST_F(ClothChangeTest, AnIndexOutOfRangeShowsNothingOfItsCategory) {
    Profile::SetBool(ProfileKeys::FirstClothes, true);
    Profile::SetInt("Shoes", 7);
    Profile::SetInt("Tops", -2);
    Dress();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(Shown("Shoes_" + std::to_string(i)));
        EXPECT_FALSE(Shown("Tops_" + std::to_string(i)));
    }
    // The bad indices do not stop the rest: Bottoms was never stored, reads as 0 and still gets
    // its first item.
    EXPECT_TRUE(Shown("Bottoms_1"));
}

// Each row: the item put on, the parts that must be hidden afterwards and the categories that
// must then store "nothing worn".
struct TakeOffCase {
    const char* category;
    // Counted from 0, so {"Masks", 0} puts on Masks_1.
    int index;
    // Leaves out the other items of the same category, which the test subtracts separately.
    std::set<std::string> hidden;
    std::set<std::string> emptied;
};

class TakeOffTest : public ClothChangeTest, public ::testing::WithParamInterface<TakeOffCase> {};

TEST_P(TakeOffTest, PuttingOnTakesOffWhatCannotBeWornWithIt) {
    const TakeOffCase& c = GetParam();
    ClothChange* cloth = Dress();
    // Everything that can be shown is shown first, so every taking-off is seen.
    for (const auto& [name, ref] : clothes()) ref->SetActive(true);
    // With 0 stored everywhere, a category that was emptied stands out by its 3. An emptied
    // category need not have had a hidden item stored: the first moustache hides Masks_2 and
    // Masks_3, and Masks still goes from 0 to 3.
    for (const char* category : ProfileKeys::ClothCategories) Profile::SetInt(category, 0);
    PutOn(cloth, c.category, c.index);
    const std::string item = std::string(c.category) + "_" + std::to_string(c.index + 1);
    EXPECT_TRUE(Shown(item));
    for (const std::string& name : c.hidden) EXPECT_FALSE(Shown(name)) << item << " leaves " << name;
    const std::set<std::string> shown = ShownParts();
    // Comparing the count proves that nothing beyond the listed parts went away. For the first
    // gloves, 47 parts less 3 other gloves less 2 hands leaves 42.
    const size_t others = clothes().size() - 3 - c.hidden.size();  // the category's other items go too
    EXPECT_EQ(shown.size(), others) << item;
    for (const char* category : ProfileKeys::ClothCategories) {
        // The category is compared as a std::string because two plain character pointers would
        // compare addresses, not text.
        const int expected = c.emptied.count(category)             ? 3
                             : category == std::string(c.category) ? c.index
                                                                   : 0;
        EXPECT_EQ(Profile::GetInt(category), expected) << item << " " << category;
    }
}

// The fourth moustache and beard are missing on purpose: they are the empty items, and a mask
// leaves them active.
const std::set<std::string> kFaceHair = {"Moustaches_1", "Moustaches_2", "Moustaches_3",
                                         "Beards_1",     "Beards_2",     "Beards_3"};

// Takes the set by value, so kFaceHair itself stays as it is for the next row.
std::set<std::string> With(std::set<std::string> a, std::initializer_list<std::string> more) {
    a.insert(more);
    return a;
}

// Clashes depend on the single item and need not work both ways: the second mask takes off every
// moustache, yet putting on the second moustache leaves all masks alone, hence its empty sets.
// Rows for the body follow the cut of the garment, so Tops 0 hides just Body_1 while Tops 1 hides
// the arms as well.
INSTANTIATE_TEST_SUITE_P(
    Table, TakeOffTest,
    ::testing::Values(
        TakeOffCase{"Masks",
                    0,
                    With(kFaceHair, {"Hats_1", "Hats_2", "Hats_3", "Eyewears_1", "Eyewears_2", "Eyewears_3"}),
                    {"Moustaches", "Beards", "Hats", "Eyewears"}},
        TakeOffCase{"Masks",
                    1,
                    With(kFaceHair, {"Hairs_1", "Hairs_2", "Hairs_3"}),
                    {"Moustaches", "Beards", "Hairs"}},
        TakeOffCase{"Masks", 2, With(kFaceHair, {"Hats_1"}), {"Moustaches", "Beards", "Hats"}},
        TakeOffCase{"Moustaches", 0, {"Masks_2", "Masks_3"}, {"Masks"}}, TakeOffCase{"Moustaches", 1, {}, {}},
        TakeOffCase{"Moustaches", 2, {}, {}}, TakeOffCase{"Beards", 2, {"Masks_2", "Masks_3"}, {"Masks"}},
        TakeOffCase{"Hats", 0, {"Masks_1", "Hairs_1", "Hairs_2", "Masks_3"}, {"Masks", "Hairs"}},
        TakeOffCase{"Hats", 1, {"Hairs_1", "Hairs_2", "Masks_2"}, {"Masks", "Hairs"}},
        TakeOffCase{"Hats", 2, {"Hairs_1", "Hairs_2", "Masks_1", "Masks_2"}, {"Masks", "Hairs"}},
        TakeOffCase{"Hairs", 1, {"Hats_2", "Hats_3", "Masks_2"}, {"Hats", "Masks"}},
        TakeOffCase{"Hairs", 2, {"Masks_2"}, {"Masks"}}, TakeOffCase{"Eyewears", 2, {"Masks_1"}, {"Masks"}},
        TakeOffCase{"Gloves", 0, {"Body_Hands_1", "Body_Hands_2"}, {}},
        TakeOffCase{"Gloves", 1, {"Body_Hands_1"}, {}}, TakeOffCase{"Tops", 0, {"Body_1"}, {}},
        TakeOffCase{"Tops", 1, {"Body_1", "Body_Arm_1"}, {}}, TakeOffCase{"Shoes", 2, {"Body_Feets_1"}, {}},
        TakeOffCase{"Bottoms", 0, {"Body_Legs_1"}, {}},
        TakeOffCase{"Bottoms", 1, {"Body_Legs_1", "Body_Legs_2"}, {}}));

struct ShowCase {
    const char* category;
    int index;
    // The complete list: a body part that is not named here must stay hidden.
    std::set<std::string> shown;
};

class ShowTest : public ClothChangeTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTest, PuttingOnShowsTheBodyPartsItUncovers) {
    const ShowCase& c = GetParam();
    ClothChange* cloth = Dress();
    // All body parts start hidden, the reverse of the test above, so whatever is visible at the
    // end was shown by this one item.
    for (const std::string& part : kBodyParts) Part(part)->SetActive(false);
    PutOn(cloth, c.category, c.index);
    for (const std::string& part : kBodyParts) EXPECT_EQ(Shown(part), c.shown.count(part) == 1) << part;
}

// Tops 0 leaves the arms bare and shows Body_Arm_1; Tops 3, nothing worn, shows Body_1 too. An
// empty set is a claim as well: the second hat must show no body part.
INSTANTIATE_TEST_SUITE_P(Table, ShowTest,
                         ::testing::Values(ShowCase{"Tops", 0, {"Body_Arm_1"}},
                                           ShowCase{"Tops", 2, {"Body_Arm_1"}},
                                           ShowCase{"Tops", 3, {"Body_Arm_1", "Body_1"}},
                                           ShowCase{"Bottoms", 0, {"Body_Legs_2"}},
                                           ShowCase{"Gloves", 1, {"Body_Hands_2"}},
                                           ShowCase{"Gloves", 3, {"Body_Hands_2", "Body_Hands_1"}},
                                           ShowCase{"Shoes", 3, {}}, ShowCase{"Hats", 1, {}}));

TEST_F(ClothChangeTest, SteppingPastTheLastItemReturnsToTheFirst) {
    ClothChange* cloth = Dress();
    // The figure still wears Shoes_2 from the first outfit; the press goes by the stored index,
    // not by what is shown, so it leads from 0 to 1.
    Profile::SetInt("Shoes", 0);
    for (int expected : {1, 2, 3, 0, 1}) {
        cloth->ChangeCloth("Shoes");
        EXPECT_EQ(Profile::GetInt("Shoes"), expected);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown("Shoes_" + std::to_string(i + 1)), i == expected);
    }
}

TEST_F(ClothChangeTest, AStoredIndexAtEitherEndOfTheRangeDressesAndStepsRound) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int stored;
        int next;  // after one press of the category
    };
    // Whatever lies outside 0 to 3 restarts at 0, just as 3 does. The largest int is here because
    // adding one to it before checking the range would overflow, which is undefined for signed
    // numbers.
    for (const Case& c :
         {Case{kMax, 0}, Case{kMax - 1, 0}, Case{kMin, 0}, Case{-1, 0}, Case{4, 0}, Case{3, 0}, Case{2, 3}}) {
        SCOPED_TRACE(c.stored);
        Profile::SetBool(ProfileKeys::FirstClothes, true);
        Profile::SetInt("Shoes", c.stored);
        ClothChange* cloth = Dress();
        // For a stored index out of range no item matches, so all four must be hidden; for 3 the
        // empty Shoes_4 is the active one.
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(Shown("Shoes_" + std::to_string(i)), i - 1 == c.stored) << i;
        cloth->ChangeCloth("Shoes");
        EXPECT_EQ(Profile::GetInt("Shoes"), c.next);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(Shown("Shoes_" + std::to_string(i)), i - 1 == c.next) << i;
    }
}

TEST_F(ClothChangeTest, ItemsTakenOffElsewhereStayOffWhenTheMaskGoes) {
    ClothChange* cloth = Dress();
    // The first outfit has Moustaches_2 and Beards_2 on; this mask takes both off and stores 3 for
    // them.
    PutOn(cloth, "Masks", 0);
    cloth->ChangeCloth("Masks");  // the second mask: moustaches and beards stay off
    EXPECT_FALSE(Shown("Moustaches_2"));
    EXPECT_FALSE(Shown("Beards_2"));
    EXPECT_EQ(Profile::GetInt("Moustaches"), 3);
}

TEST_F(ClothChangeTest, AnUnknownCategoryChangesNothing) {
    ClothChange* cloth = Dress();
    const auto before = ShownParts();
    cloth->ChangeCloth("Capes");
    EXPECT_EQ(ShownParts(), before);
    // No step was stored for the unknown name; one press would have left 1 here.
    EXPECT_EQ(Profile::GetInt("Capes"), 0);
}

TEST_F(ClothChangeTest, GetOldClothesPutsBackTheOutfitWornBeforeTryingOn) {
    ClothChange* cloth = Dress();
    cloth->ChangeCloth("Hats");
    // By now several categories have changed: the hat emptied Hairs, and the mask emptied
    // Moustaches, Beards, Eyewears and the hat again. All must come back, not just the two that
    // were pressed.
    PutOn(cloth, "Masks", 0);
    cloth->GetOldClothes();
    for (const auto& worn : ClothTables::FirstOutfit()) EXPECT_EQ(Profile::GetInt(worn.category), worn.index);
}

TEST_F(ClothChangeTest, AFigureWithoutSomeBodyPartsStillDresses) {
    ClothChange* cloth = nullptr;
    Load("Characters", [&](GameObject& g) {
        // All seven body parts hang under this object, so the second top below has no Body_1 or
        // Body_Arm_1 left to hide.
        Destroy(g.transform()->Find("Male/Body")->gameObject());
        cloth = g.AddComponent<ClothChange>();
    });
    Frames(1);
    PutOn(cloth, "Tops", 1);
    EXPECT_TRUE(Shown("Tops_2"));
    EXPECT_EQ(Profile::GetInt("Tops"), 1);
}

}  // namespace
}  // namespace tv::test
