/*
 * Switches on what the chosen mode needs, once, when the map starts. Start compares the string
 * published by ModeManager with fixed names, so a mode that matches none of them leaves the map as
 * it is.
 */
#include "game/menu/ModeSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/menu/ModeManager.h"
#include "game/menu/PortalSystem.h"
#include "game/menu/TextNote.h"

namespace {

void LightTheNight() {
    tv::GameObject* buildings = tv::GameObject::Find("Buildings");
    // A map without this object keeps its look silently, while a missing renderer or material is
    // logged.
    if (!buildings) return;
    auto* renderer = buildings->GetComponent<tv::Renderer>();
    auto night = tv::Resources::Load<tv::Material>("Buildings_Night");
    if (!renderer || !night) {
        tv::Log::Error("ModeSystem: {} for the night buildings", renderer ? "no material" : "no renderer");
        return;
    }
    renderer->SetMaterial(std::move(night));
}

}  // namespace

void ModeSystem::Start() {
    const std::string& mode = ModeManager::usingMode;
    if (mode == "Normal") {
        TextNote::TextNotification("Collect 5 stars to level up.", 1.5f);
    } else if (mode == "Portal") {
        TextNote::TextNotification("Click on objects to open portal.", 4);
        if (auto* portals = GetComponent<PortalSystem>()) portals->SetEnabled(true);
    } else if (mode == "Surf") {
        TextNote::TextNotification("Let's Surf!", 2);
        if (tv::GameObject* w = water.get()) w->SetActive(true);
    } else if (mode == "Night") {
        LightTheNight();
    }
}
