/*
 * Checks that world and local poses agree as transforms are moved, nested and given new parents.
 * Expected values are worked out by hand from simple turns of 90 or 180 degrees and compared
 * within a tolerance. Other tests cover what follows from the tree itself: activation, the version
 * number and sibling order.
 */
#include "Probe.h"

namespace tv::test {
namespace {

using Transforms = EngineTest;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(Transforms, WorldPoseFollowsParents) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({0, 0, 2});
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetEulerAngles({0, 90, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    // The local (0, 0, 2) doubled by the scale is (0, 0, 4); the 90 degree turn about y takes +z
    // to +x, giving (4, 0, 0), and the parent's x of 10 makes 14.
    ExpectNear(c->transform()->position(), {14, 0, 0});
    ExpectNear(c->transform()->forward(), {1, 0, 0});
    ExpectNear(c->transform()->lossyScale(), {2, 2, 2});
    c->transform()->SetPosition({10, 5, 0});
    // The world offset (0, 5, 0) lies on the turning axis, so only the scale of 2 matters: 5 / 2 =
    // 2.5.
    ExpectNear(c->transform()->localPosition(), {0, 2.5f, 0});
    ExpectNear(p->transform()->InverseTransformPoint(c->transform()->position()), c->transform()->localPosition());
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({5, 0, 0});
    a->transform()->SetEulerAngles({0, 180, 0});
    GameObject* kept = GameObject::Create("kept");
    kept->transform()->SetPosition({1, 2, 3});
    kept->transform()->SetParent(a->transform(), true);
    ExpectNear(kept->transform()->position(), {1, 2, 3});
    // The offset from a is (-4, 2, 3), and undoing the 180 degree turn flips x and z.
    ExpectNear(kept->transform()->localPosition(), {4, 2, -3});

    GameObject* local = GameObject::Create("local");
    local->transform()->SetPosition({1, 2, 3});
    local->transform()->SetParent(a->transform(), false);
    ExpectNear(local->transform()->localPosition(), {1, 2, 3});
    // The turn makes (1, 2, 3) into (-1, 2, -3), and a's x of 5 is then added.
    ExpectNear(local->transform()->position(), {4, 2, -3});

    // Without the second argument the world pose is kept, as the position check below shows.
    local->transform()->SetParent(nullptr);
    EXPECT_EQ(local->transform()->parent(), nullptr);
    ExpectNear(local->transform()->position(), {4, 2, -3});
    // A parent can't move under its own child.
    a->transform()->SetParent(kept->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Probe>("g");
    g->transform()->SetParent(off->transform());
    EXPECT_FALSE(g->activeInHierarchy());
    // g's own flag was not touched; its new place in the tree alone disables it.
    EXPECT_EQ(Journal().back(), "g:OnDisable");
}

TEST_F(Transforms, VersionChangesWhenAnAncestorMoves) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->transform());
    // The position is read after this, so the test also covers a child whose world pose was asked
    // for just before the parent moved.
    const unsigned v = c->transform()->version();
    (void)c->transform()->position();
    p->transform()->SetPosition({1, 0, 0});
    EXPECT_NE(c->transform()->version(), v);
}

TEST_F(Transforms, SiblingOrder) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p->transform());
    GameObject* b = GameObject::Create("b", p->transform());
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace tv::test
