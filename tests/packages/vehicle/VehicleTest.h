#pragma once
// A headless app with a flat, solid ground for the vehicle tests.
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "packages/vehicle/DrivingInput.h"
#include "tests/engine/app/HeadlessOptions.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tv::test {

class VehicleTest : public ::testing::Test {
protected:
    VehicleTest() {
        Log::SetEcho(false);
        Engine::RegisterScene("VehicleTest", [](Scene&) {
            GameObject* ground = GameObject::Create("Ground");
            ground->transform()->SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->SetSize({1000, 1, 1000});
        });
        AppOptions o = HeadlessOptions(dir_);
        o.scene = "VehicleTest";
        app_ = std::make_unique<App>(o);
        app_->engine().LoadSceneNow("VehicleTest");
    }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) app_->Step();
    }
    static void Drive(float throttle, float steer, float brake = 0, float handbrake = 0) {
        DrivingInput::Hold({throttle, brake, steer, handbrake, false});
    }

    TempFolder folder_;  // declared first: removed after the app has closed
    const std::filesystem::path dir_ = folder_.path();
    std::unique_ptr<App> app_;
};

}  // namespace tv::test
