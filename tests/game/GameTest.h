#pragma once
// A headless app on a fresh profile in a temporary data folder, for tests of the game's components.
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tv::test {

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        Log::SetEcho(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("tv-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        AppOptions o;
        o.headless = true;
        o.dataDir = dir_;
        o.seed = 1;
        o.language = "en";
        app_ = std::make_unique<App>(o);
    }
    ~GameTest() override {
        app_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Step();
    }

    std::filesystem::path dir_;
    std::unique_ptr<App> app_;
};

}  // namespace tv::test
