/*
 * Runs the ad frequency component against a loopback server and checks what a good file, a broken
 * file and a failed download do to the level and the gold video switch. Arrive points the address
 * at a server path, creates the component, steps frames until its download is over and destroys
 * it. Level and switch are static, so each arrival starts from what the one before left.
 */
#include "game/ads/ReklamSikligiAyarlama.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/RemoteAddress.h"
#include "tests/engine/platform/LoopbackServer.h"

#include <chrono>
#include <thread>

namespace tv::test {
namespace {

class AdFrequency : public GameTest {
protected:
    // Starts a frequency component on the file `body` (none: a reset connection) and runs frames
    // until its download has been handled.
    void Arrive(const char* body) {
        // Each body gets a path of its own, so no two arrivals share an address.
        const std::string base = body ? "/file" + std::to_string(++files_) : "/reset";
        if (body) server_.Put(base + "/Oyunlar.xml", body);
        RemoteAddress::override_ = server_.Url(base);
        auto* c = GameObject::Create("Settings")->AddComponent<ReklamSikligiAyarlama>();
        // The deadline keeps a stalled download from hanging the test, and the short sleeps give
        // the network real time between frames.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (c->downloading() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(c->downloading());
        Destroy(c->gameObject());
        Frames(1);
    }
    LoopbackServer server_;
    int files_ = 0;
};

std::string File(const std::string& level) {
    return "<Oyunlar><Oyun isim=\"Torqueville\"><a/><b/><c>" + level + "</c></Oyun></Oyunlar>";
}

// The order matters: level 5 arrives while the video is off, so its staying off shows that 5 left
// the switch alone. Level 2 then turns it on.
TEST_F(AdFrequency, TheFileSetsTheLevelAndTheGoldVideo) {
    EXPECT_EQ(ReklamSikligiAyarlama::ReklamSikligi, 3);
    Arrive(File("1").c_str());
    EXPECT_EQ(ReklamSikligiAyarlama::ReklamSikligi, 1);
    EXPECT_FALSE(ReklamSikligiAyarlama::VideoOnOff);
    // Beyond 4 the level is taken and the gold video keeps its state.
    Arrive(File("5").c_str());
    EXPECT_EQ(ReklamSikligiAyarlama::ReklamSikligi, 5);
    EXPECT_FALSE(ReklamSikligiAyarlama::VideoOnOff);
    Arrive(File("2").c_str());
    EXPECT_TRUE(ReklamSikligiAyarlama::VideoOnOff);
}

TEST_F(AdFrequency, ABrokenFileKeepsTheLevelAFailedDownloadGoesBackTo3) {
    // Starting from 1 tells the two outcomes apart, since a kept level reads 1 and the fallback
    // reads 3.
    Arrive(File("1").c_str());
    Arrive(File("x1").c_str());
    EXPECT_EQ(ReklamSikligiAyarlama::ReklamSikligi, 1);
    EXPECT_TRUE(Log::Contains("is not a decimal integer"));
    Arrive(nullptr);
    EXPECT_EQ(ReklamSikligiAyarlama::ReklamSikligi, 3);
    EXPECT_TRUE(ReklamSikligiAyarlama::VideoOnOff);
}

}  // namespace
}  // namespace tv::test
