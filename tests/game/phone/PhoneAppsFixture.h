#pragma once
// The phone apps' tests make their screens and widgets as plain UI objects (no look), on a
// headless app with a fresh profile.
#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace tv::test {

inline GameObject* UiObject(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
    g->AddComponent<RectTransform>();
    return g;
}

}  // namespace tv::test
