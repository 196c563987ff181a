#pragma once
// A headless app on a fresh profile in a temporary data folder, for tests of the game's components.
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/app/HeadlessOptions.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace tv::test {

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        Log::SetEcho(false);
        AppOptions o = HeadlessOptions(dir_);
        o.language = "en";
        app_ = std::make_unique<App>(o);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Step();
    }

    TempFolder folder_;  // declared first: removed after the app has closed
    const std::filesystem::path dir_ = folder_.path();
    std::unique_ptr<App> app_;
};

}  // namespace tv::test
