/*
 * Listens to a car's tyres by checking which audio sources play while it stands, drives, slides or
 * lands. The fixture marks the ground as gravel, then builds a car with a tyre sound as its child
 * and gives it named clips. Tests drive the car and look up a source by its path under the car.
 */
#include "VehicleTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/GroundSurface.h"
#include "packages/vehicle/BoxCar.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/TyreSound.h"

namespace tv::test {
namespace {

std::shared_ptr<AudioClip> Named(const char* name) {
    // 4800 samples at 48000 Hz are a tenth of a second. The content is a constant, and the name is
    // what lets a test tell which clip was chosen.
    auto clip = AudioClip::Create(name, 4800, 1, 48000);
    clip->SetData(std::vector<float>(4800, 0.3f), 0);
    return clip;
}

class TyreSoundTest : public VehicleTest {
protected:
    TyreSoundTest() {
        GameObject::Find("Ground")->AddComponent<GroundSurface>()->kind = Surface::Gravel;
        Build({0, 0.05f, 0});
    }
    // Replaces the car and tyres pointers, so a test that builds a second car destroys the first
    // one beforehand. The clips are in place before the first frame runs.
    void Build(const Vector3& at) {
        car = BuildBoxCar("Car", at);
        car->canControl = true;
        tyres = GameObject::Create("SkidSound", car->transform())->AddComponent<TyreSound>();
        tyres->squealClip = Named("Squeal");
        tyres->windClip = Named("Wind");
        tyres->thumpClip = Named("Thump");
        for (size_t i = 0; i < kSurfaceCount; ++i)
            tyres->rollingClips[i] = Named(GroundSurface::Name(Surface(i)));
        Run(0.5f);
    }
    // Whether `path` under "SkidSound" sounds within `seconds`.
    bool SoundsWithin(const char* path, float seconds) {
        // Looks after each frame, because a sound as short as these clips could start and end
        // unnoticed within one longer run.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Run(1.f / 60.f);
            if (Source(path)->isPlaying()) return true;
        }
        return false;
    }
    // An empty path means the source on the "SkidSound" object itself, which plays the squeal. The
    // others sit on its children.
    AudioSource* Source(const char* path) const {
        return (*path ? car->transform()->Find(std::string("SkidSound/") + path)->gameObject()
                      : tyres->gameObject())
            ->GetComponent<AudioSource>();
    }
    CarController* car;
    TyreSound* tyres;
};

TEST_F(TyreSoundTest, SilentAtRestThenRollsOnTheGroundAndSquealsInASlide) {
    for (const char* s : {"", "RollSound", "WindSound"}) EXPECT_FALSE(Source(s)->isPlaying()) << s;
    Drive(1, 0);
    Run(4);
    EXPECT_EQ(tyres->surface(), Surface::Gravel);
    AudioSource* rolling = Source("RollSound");
    EXPECT_TRUE(rolling->isPlaying());
    // Clips are named after their surface, so the name proves that the gravel entry was picked.
    EXPECT_EQ(rolling->clip()->name(), "Gravel");
    EXPECT_TRUE(Source("WindSound")->isPlaying());
    EXPECT_FALSE(Source("")->isPlaying());  // straight ahead: no slide
    Drive(0.3f, 1, 0, 1);
    EXPECT_TRUE(SoundsWithin("", 1.5f));
}

TEST_F(TyreSoundTest, SquealFollowsTheSlip) {
    EXPECT_EQ(tyres->SquealAt(0.1f), 0.f);
    // The sign of the slip doesn't matter. The squeal is silent at 0.1, at half strength at 0.325
    // and full at 0.9.
    EXPECT_EQ(tyres->SquealAt(-0.9f), 1.f);
    EXPECT_NEAR(tyres->SquealAt(0.325f), 0.5f, 1e-5f);
}

TEST_F(TyreSoundTest, ALandingThumpsAndRollingOnDoesNot) {
    Drive(0.5f, 0);
    EXPECT_FALSE(SoundsWithin("ThumpSound", 2));
    Destroy(car->gameObject());
    // Build() already runs half a second, so the wait for the thump begins with the drop under
    // way.
    Build({20, 1.5f, 0});  // dropped from a height
    EXPECT_TRUE(SoundsWithin("ThumpSound", 1.5f));
}

}  // namespace
}  // namespace tv::test
