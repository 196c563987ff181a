#pragma once
// A component that writes each hook it receives into a shared journal, for order checks.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public Component {
public:
    explicit Probe(std::string label, int order = 0) : label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { Journal().push_back(label_ + ":" + what); }

private:
    std::string label_;
    int order_;
};

// A fresh engine per test, quiet log, empty journal.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Log::SetEcho(false);
        Journal().clear();
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Entries of the journal that end with ":" + hook, in order.
    static std::vector<std::string> Only(const std::string& hook) {
        std::vector<std::string> out;
        for (auto& e : Journal())
            if (e.ends_with(":" + hook)) out.push_back(e.substr(0, e.size() - hook.size() - 1));
        return out;
    }
    Engine engine;
};

}  // namespace tv::test
