/*
 * Runs the scene benchmark on a tiny registered scene and checks its exit status, the frames it
 * ran and the line it prints. A component counts its updates, which shows how many frames really
 * ran, and standard output is captured around the run to read the report.
 */
#include "engine/app/App.h"
#include "engine/app/SceneBench.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/app/HeadlessOptions.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

class Counter : public Component {
public:
    // Static because the scene's builder creates the component and the test holds no pointer to
    // it; it is reset before the run.
    static inline int updates = 0;
    void Update() override { ++updates; }
};

TEST(SceneBench, TimesTheFramesOfTheSceneItOpensAndRefusesAnUnknownOne) {
    Log::SetEcho(false);
    Engine::RegisterScene("BenchScene",
                          [](Scene&) { GameObject::Create("Ticker")->AddComponent<Counter>(); });
    test::TempFolder folder;
    App app(test::HeadlessOptions(folder.path()));
    Counter::updates = 0;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunSceneBench(app, "BenchScene", 5), 0);
    const std::string line = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Counter::updates, 6);  // the first frame, then the five timed ones
    EXPECT_NE(line.find("bench BenchScene: start to first frame"), std::string::npos) << line;
    EXPECT_NE(line.find("5 frames: mean"), std::string::npos) << line;
    // The process has held some megabytes by now, a test binary with its libraries.
    const size_t peak = line.find("; peak memory ");
    ASSERT_NE(peak, std::string::npos) << line;
    // The searched text is 14 characters long, so parsing starts at the number, and stod stops at
    // whatever follows it.
    EXPECT_GT(std::stod(line.substr(peak + 14)), 1.0) << line;
    EXPECT_EQ(RunSceneBench(app, "NoSuchScene", 5), 2);
}

}  // namespace
}  // namespace tv
