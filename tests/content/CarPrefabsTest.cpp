// The car templates: names, tags, the parts the on-foot character uses and where they are, the
// paintable body, and that each class of car has its own proportions.
#include "content/prefabs/cars/CarCatalogue.h"
#include "content/prefabs/cars/CarPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/paint/BodyColors.h"
#include "packages/vehicle/CarController.h"
#include "tests/game/GameTest.h"

#include <map>
#include <set>

namespace tv::test {
namespace {

using cars::CarClass;
using cars::CarSpec;

// Inspects cars built by Make at the origin without rotation, so world positions of parts double
// as car coordinates: +z ahead, -x on the driver's side. BodyMesh supplies the painted shell that
// most positions are measured against.
class CarPrefabs : public GameTest {
protected:
    GameObject* Make(const Prefab& prefab) { return Instantiate(prefab, Vec3::zero, kIdentity); }
    static Transform* Part(GameObject* car, const char* name) {
        return FindDeepChild(car->transform(), name);
    }
    // Needs a "Body" with a MeshRenderer and a mesh, as each step is dereferenced unchecked. The
    // reference doesn't keep the mesh alive, so use it while the car exists.
    static const Mesh& BodyMesh(GameObject* car) {
        return *Part(car, "Body")->gameObject()->GetComponent<MeshRenderer>()->mesh;
    }
};

// The order counts: the list is compared as a whole with PlayerCars, so a new car goes into the
// same place in both.
const std::vector<std::string> kCarNames{
    "Scirocco_withDoor",    "M3-E46_withDoor",    "Skyline_withDoor",          "Passat_withDoor",
    "Camaro_withDoor",      "Aventador_withDoor", "Mustang-GT_withDoor",       "i8_withDoor",
    "Veyron_withDoor",      "Chiron_withDoor",    "Land-Cruiser-200_withDoor", "S600_withDoor",
    "GranTurismo_withDoor", "Sahin_withDoor",     "Megane-RS_withDoor"};

TEST_F(CarPrefabs, TheFifteenCarsAreRegisteredByName) {
    std::vector<std::string> names;
    for (const CarSpec& c : cars::PlayerCars()) names.push_back(c.name);
    EXPECT_EQ(names, kCarNames);
    for (const auto& name : kCarNames) {
        auto prefab = Resources::Load<Prefab>(name);
        ASSERT_TRUE(prefab) << name;
        // Guards against a name that resolves to some other car's prefab.
        EXPECT_EQ(prefab->name, name);
    }
}

TEST_F(CarPrefabs, EveryCarHasItsPartsWhereADriverFits) {
    for (const CarSpec& spec : cars::PlayerCars()) {
        SCOPED_TRACE(spec.name);
        // Cleared before the car is made, so that a line logged for an earlier car isn't blamed on
        // this one.
        Log::Clear();
        GameObject* car = Make(cars::CarPrefab(spec));
        EXPECT_EQ(car->name, spec.name + "(Clone)");
        EXPECT_EQ(car->tag, "PlayerCar");
        for (const char* name : {"Body", "Target", "SittingPlace", "IKPosition", "LeftFootGoal",
                                 "RightFootGoal", "LeftHandGoal", "RightHandGoal", "LookPos", "Door"})
            ASSERT_NE(Part(car, name), nullptr) << name;
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();

        const Bounds body = BodyMesh(car).bounds;
        // Extents are half sizes, so this is the distance from the centre line to either side.
        const float halfWidth = body.extents.x;
        // The seat point is the driver's root; the seated figure's hips are 0.55 m above it.
        const Vector3 anchor = Part(car, "SittingPlace")->position();
        EXPECT_EQ(Part(car, "IKPosition")->position(), anchor);
        const Vector3 seat = anchor + Vector3{0, 0.55f, 0};
        EXPECT_TRUE(body.Contains(seat));
        // The head is taken as 0.7 m above the hips. With a belt at 0.95 and a roof at 1.45, for
        // example, the three height checks together put the hips between 0.25 and 0.75 m.
        EXPECT_LT(seat.y, spec.shape.beltHeight) << "hips below the windows";
        EXPECT_GT(seat.y + 0.7f, spec.shape.beltHeight) << "head above the windows' base";
        EXPECT_LT(seat.y + 0.7f, spec.shape.roofHeight) << "head under the roof";
        EXPECT_LT(seat.x, 0) << "the driver sits on the left";
        // The door hangs on the left side, hinged ahead of the seat.
        const Vector3 door = Part(car, "Door")->position();
        // The "Door" part's origin is its hinge, not the middle of the panel; the swing test below
        // depends on that.
        EXPECT_NEAR(door.x, -halfWidth, 0.05f);
        EXPECT_GT(door.z, seat.z);
        // The entry point stands outside the left side, beside the seat, on the ground.
        const Transform* target = Part(car, "Target");
        // More than 0.3 m clear of the side, so the character stands beside the car and not in it.
        EXPECT_LT(target->position().x, -halfWidth - 0.3f);
        EXPECT_NEAR(target->position().z, seat.z, 0.5f);
        EXPECT_LT(target->position().y, 0.2f);
        // Hands on the wheel ahead of and above the seat, feet on the pedals further ahead and lower.
        for (const char* hand : {"LeftHandGoal", "RightHandGoal"}) {
            EXPECT_GT(Part(car, hand)->position().z, seat.z + 0.3f);
            EXPECT_GT(Part(car, hand)->position().y, seat.y + 0.2f);
            EXPECT_LT(Part(car, hand)->position().y, spec.shape.roofHeight);
        }
        EXPECT_LT(Part(car, "LeftHandGoal")->position().x, Part(car, "RightHandGoal")->position().x);
        for (const char* foot : {"LeftFootGoal", "RightFootGoal"}) {
            // Only the left hand is used as the reference for how far ahead the pedals are.
            EXPECT_GT(Part(car, foot)->position().z, Part(car, "LeftHandGoal")->position().z);
            EXPECT_LT(Part(car, foot)->position().y, seat.y);
        }
        EXPECT_GT(Part(car, "LookPos")->position().z, body.max().z);
    }
}

TEST_F(CarPrefabs, TheBodyIsATriggerAndAnObstacleAndCarriesItsPaint) {
    for (const CarSpec& spec : cars::PlayerCars()) {
        SCOPED_TRACE(spec.name);
        // Only the body is kept; the car itself is reached again later through the root of its
        // transform.
        GameObject* body = Part(Make(cars::CarPrefab(spec)), "Body")->gameObject();
        auto* trigger = body->GetComponent<BoxCollider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger());
        const Bounds shell = body->GetComponent<MeshRenderer>()->mesh->bounds;
        // Reaches out past the entry point.
        EXPECT_GT(trigger->size().x * 0.5f, shell.extents.x + 0.8f);
        auto* obstacle = body->GetComponent<NavObstacle>();
        ASSERT_TRUE(obstacle);
        // The obstacle stores a full length and the bounds a half length, hence the doubling.
        EXPECT_NEAR(obstacle->size.z, shell.extents.z * 2, 1e-3f);
        const Material* paint = body->GetComponent<MeshRenderer>()->material();
        const auto plain = BodyColors::Default(spec.name);
        // A car without a default colour has to stop the test here, because the result is
        // dereferenced next.
        ASSERT_TRUE(plain);
        // Exact equality, so the template must turn bytes into floats by the same division by 255;
        // a rounded constant would fail.
        EXPECT_EQ(paint->color, (Color{plain->r / 255.f, plain->g / 255.f, plain->b / 255.f, 1}));
        EXPECT_FALSE(paint->mainTexture);
        // The door panel shares the body's material, so painting covers it too.
        GameObject* car = body->transform()->root()->gameObject();
        const GameObject* panel = Part(car, "DoorPanel")->gameObject();
        // Compares pointers: an equal copy of the material would not do, because repainting one
        // would leave the other unchanged.
        EXPECT_EQ(panel->GetComponent<MeshRenderer>()->material(), paint);
        // Everything drawn under the body is painted: glass and lamps are kept out of it.
        for (const auto* r : body->GetComponentsInChildren<MeshRenderer>()) EXPECT_EQ(r->material(), paint);
        // Without this, a car that had lost its glass altogether would still pass the loop above.
        EXPECT_TRUE(Part(car, "Glass"));
    }
}

TEST_F(CarPrefabs, TheDoorSwingsOutwardOnItsFrontHinge) {
    for (const CarSpec& spec : cars::PlayerCars()) {
        SCOPED_TRACE(spec.name);
        GameObject* car = Make(cars::CarPrefab(spec));
        const float side = -BodyMesh(car).bounds.extents.x;
        const auto* panel = Part(car, "DoorPanel")->gameObject()->GetComponent<MeshRenderer>();
        // The panel's outermost x may differ from the shell's by 0.06 m at most.
        EXPECT_NEAR(panel->worldBounds().min().x, side, 0.06f) << "closed, flush with the side";
        // A yaw of 90 degrees takes +z to +x and therefore -z to -x, so a panel reaching back from
        // its front hinge ends up pointing out to the left.
        Part(car, "Door")->SetLocalEulerAngles({0, 90, 0});
        const Bounds open = panel->worldBounds();
        EXPECT_LT(open.min().x, side - 0.8f) << "open, its rear edge stands out to the left";
        // Once open, hardly any of the panel may remain behind the hinge. Had it turned about its
        // middle, it would lie about half a door length further back.
        EXPECT_GT(open.min().z, Part(car, "Door")->position().z - 0.1f) << "turned about its front edge";
    }
}

TEST_F(CarPrefabs, ABodyTextureTakesOverFromThePaintColour) {
    const CarSpec& spec = *cars::FindCar("Camaro_withDoor");
    GameObject* car = Make(cars::CarPrefab(spec));
    Material* paint = Part(car, "Body")->gameObject()->GetComponent<MeshRenderer>()->material();
    // Must equal this car's default paint exactly, since it is checked before a texture is set as
    // well as after one is removed.
    const Color yellow{255 / 255.f, 224 / 255.f, 53 / 255.f, 1};
    Frames(1);
    EXPECT_EQ(paint->color, yellow);
    // The colour is read only after a further frame. White is the neutral tint: multiplied with a
    // texture, it leaves the texture's own colours unchanged.
    paint->mainTexture = std::make_shared<Texture>(4, 4, TextureFormat::RGB24);
    Frames(1);
    EXPECT_EQ(paint->color, Color::White()) << "the texture alone colours the body";
    paint->mainTexture.reset();
    Frames(1);
    // The paint had been overwritten with white, so the original colour has to be remembered
    // somewhere other than in paint->color.
    EXPECT_EQ(paint->color, yellow);
}

TEST_F(CarPrefabs, BodyTextureCoordinatesStayInsideTheTexture) {
    for (const CarSpec& spec : cars::PlayerCars()) {
        SCOPED_TRACE(spec.name);
        const Mesh& mesh = BodyMesh(Make(cars::CarPrefab(spec)));
        // Each vertex needs its own coordinate; a shorter list would leave part of the shell
        // without one.
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        ASSERT_GT(mesh.subMeshes.at(0).size(), 300u);
        // The limits start inverted, so the coordinates pull them apart. The seeds can't hide a
        // stray value: lo only falls and hi only rises.
        Vector2 lo{1}, hi{0};
        for (const Vector2& uv : mesh.uvs) {
            lo = glm::min(lo, uv);
            hi = glm::max(hi, uv);
        }
        EXPECT_GE(lo.x, 0);
        EXPECT_GE(lo.y, 0);
        EXPECT_LE(hi.x, 1);
        EXPECT_LE(hi.y, 1);
        // The shell uses the whole texture, not a corner of it.
        EXPECT_LT(lo.x + lo.y, 0.1f);
        // Since neither maximum may exceed 1, a sum above 1.9 forces both above 0.9; in the same
        // way the minimum sum keeps both minima below 0.1.
        EXPECT_GT(hi.x + hi.y, 1.9f);
    }
}

TEST_F(CarPrefabs, TheLeftSideOfTheBodyIsPaintedFromTheLowerLeftQuarter) {
    const Mesh& mesh = BodyMesh(Make(cars::CarPrefab(cars::PlayerCars().front())));
    int left = 0;
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        if (mesh.normals[i].x < -0.9f) {
            // A unit normal with x below -0.9 points within about 26 degrees of straight left,
            // which leaves out the roof, the ends and strongly slanted panels.
            ++left;
            EXPECT_LE(mesh.uvs[i].x, 0.5f);
            EXPECT_LE(mesh.uvs[i].y, 0.5f);
        }
    // Without a counted vertex the checks in the loop would pass without having tested anything.
    EXPECT_GT(left, 0);
}

// Full dimensions of a car's shell, whereas Bounds holds half extents.
struct Size {
    float length, width, height;
};

TEST_F(CarPrefabs, EachClassHasItsOwnProportions) {
    std::map<CarClass, std::vector<Size>> byClass;
    std::set<std::tuple<float, float, float>> seen;
    for (const CarSpec& spec : cars::PlayerCars()) {
        const Bounds b = BodyMesh(Make(cars::CarPrefab(spec))).bounds;
        // Height is the top of the shell above the car's origin, not the shell's own thickness, so
        // ground clearance is included.
        const Size s{b.extents.z * 2, b.extents.x * 2, b.max().y};
        byClass[spec.carClass].push_back(s);
        // insert reports false for a triple already in the set. The comparison is exact, so a
        // difference in a single dimension is enough.
        EXPECT_TRUE(seen.insert({s.length, s.width, s.height}).second)
            << spec.name << " has another car's size";
    }
    // Counted before the lambdas run, because byClass[c] adds an empty list for a class that has
    // no cars.
    EXPECT_EQ(byClass.size(), 7u);
    auto tallest = [&](CarClass c) {
        float h = 0;
        for (const Size& s : byClass[c]) h = std::max(h, s.height);
        return h;
    };
    // Starts above any plausible car height. An empty class would return 100 and pass as the
    // taller one, which is why the class count above matters.
    auto lowest = [&](CarClass c) {
        float h = 100;
        for (const Size& s : byClass[c]) h = std::min(h, s.height);
        return h;
    };
    // Every car of the first class stands taller than every car of the second.
    const std::pair<CarClass, CarClass> taller[] = {
        {CarClass::Suv, CarClass::Saloon},      {CarClass::Saloon, CarClass::Coupe},
        {CarClass::Hatch, CarClass::Coupe},     {CarClass::Coupe, CarClass::Hypercar},
        {CarClass::Muscle, CarClass::Hypercar}, {CarClass::Hypercar, CarClass::Supercar}};
    // Comparing the shortest of one class with the tallest of the other covers every pair: heights
    // of 1.9 and 1.8 against 1.5 and 1.45 come down to 1.8 > 1.5.
    for (auto [high, low] : taller)
        EXPECT_GT(lowest(high), tallest(low)) << static_cast<int>(high) << " over " << static_cast<int>(low);
}

// Builds the showroom and the driven version of one car side by side, so that what the first lacks
// can be set against the second.
TEST_F(CarPrefabs, AShowroomCarIsTheSameModelStandingStill) {
    const cars::CarSpec& spec = cars::PlayerCars().front();
    GameObject* shown = Make(cars::ShowroomPrefab(spec));
    GameObject* driven = Make(cars::CarPrefab(spec));
    EXPECT_EQ(BodyMesh(shown).bounds.extents, BodyMesh(driven).bounds.extents);
    EXPECT_TRUE(Part(shown, "Door"));
    EXPECT_TRUE(Part(shown, "Wheels"));
    EXPECT_FALSE(Part(shown, "Wheel Colliders"));
    EXPECT_FALSE(shown->GetComponent<CarController>());
    EXPECT_FALSE(shown->GetComponent<Rigidbody>());
    // Gives the collider copying time to happen; otherwise the absence of "Colliders" would prove
    // nothing.
    Frames(3);
    // Nothing copies its colliders away: the walker meets the "Body" trigger itself.
    EXPECT_FALSE(Part(shown, "Colliders"));
    EXPECT_TRUE(Part(shown, "Body")->gameObject()->GetComponent<BoxCollider>()->enabled());
    // The counterpart: in the same three frames the driven car did get its "Colliders", so the
    // wait was long enough.
    EXPECT_TRUE(Part(driven, "Colliders"));
}

TEST_F(CarPrefabs, RacersAreTheM3AndTheSciroccoWithoutTheEntryParts) {
    const auto& racers = cars::RacerPrefabs();
    ASSERT_EQ(racers.size(), 2u);
    // The M3 has to come first and the Scirocco second, as the names are checked by index.
    EXPECT_NE(racers[0].name.find("M3-E46"), std::string::npos);
    EXPECT_NE(racers[1].name.find("Scirocco"), std::string::npos);
    for (const Prefab& racer : racers) {
        SCOPED_TRACE(racer.name);
        EXPECT_TRUE(Resources::Load<Prefab>(racer.name));
        GameObject* car = Make(racer);
        // Keeps racers out of searches for the PlayerCar tag, such as the one in the lineup test.
        EXPECT_NE(car->tag, "PlayerCar");
        EXPECT_TRUE(Part(car, "Body"));
        EXPECT_FALSE(Part(car, "Target"));
        EXPECT_FALSE(Part(car, "SittingPlace"));
        // In racing colours, not the player car's.
        const std::string model = racer.name.substr(3) + "_withDoor";
        // Dropping three characters turns "AI_M3-E46" into "M3-E46", and the suffix makes it
        // "M3-E46_withDoor". FindCar's result is dereferenced directly, so a racer must be named
        // after a player car.
        GameObject* player = Make(cars::CarPrefab(*cars::FindCar(model)));
        EXPECT_EQ(BodyMesh(car).bounds.extents, BodyMesh(player).bounds.extents) << "the same model";
        // Returns a copy of the colour, so the comparison is between values, not between material
        // objects.
        auto paint = [&](GameObject* g) {
            return Part(g, "Body")->gameObject()->GetComponent<MeshRenderer>()->material()->color;
        };
        EXPECT_NE(paint(car), paint(player));
    }
}

}  // namespace
}  // namespace tv::test
