#pragma once
// A fresh engine with a 1280×720 screen and helpers to build widgets and touch them.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace tv::test {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Log::SetEcho(false);
        Screen::SetSize(1280, 720);
    }

    void Frames(int n = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    static GameObject* MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<RectTransform>();
        g->AddComponent<Canvas>()->sortOrder = sortOrder;
        return g;
    }
    // A centre-anchored widget at `pos` (canvas units from the parent's centre).
    static GameObject* MakeWidget(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* g = GameObject::Create(name, parent->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return g;
    }
    static Image* MakeImage(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
        return MakeWidget(name, parent, pos, size)->AddComponent<Image>();
    }
    static Button* MakeButton(const char* name, GameObject* parent, Vector2 pos = {0, 0},
                              Vector2 size = {200, 80}) {
        GameObject* g = MakeWidget(name, parent, pos, size);
        g->AddComponent<Image>();
        return g->AddComponent<Button>();
    }

    // A finger down at one point and up at another a frame later, as a device reports them.
    void Tap(Vector2 down, int finger = 0) { Drag(down, down, finger); }
    void Drag(Vector2 down, Vector2 up, int finger = 0) {
        Input::InjectTouch(finger, TouchPhase::Began, down);
        Frames();
        if (up != down) {
            Input::InjectTouch(finger, TouchPhase::Moved, up);
            Frames();
        }
        Input::InjectTouch(finger, TouchPhase::Ended, up);
        Frames();
    }
    // The screen centre of a widget laid out now.
    static Vector2 CenterOf(GameObject* g) {
        UiSystem::Get()->Layout();
        return g->GetComponent<RectTransform>()->screenCenter();
    }

    Engine engine;
};

}  // namespace tv::test
