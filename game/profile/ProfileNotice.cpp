/*
 * Picks the sentence about the store's state that is still to be told; a store that is not open
 * comes before any damage found.
 */
#include "game/profile/ProfileNotice.h"

#include "engine/app/App.h"
#include "engine/platform/SettingsStore.h"

std::string ProfileNotice::Pending() {
    tv::App* app = tv::App::Current();
    if (seen || !app) return {};
    const tv::SettingsStore& store = app->settings();
    if (!store.IsOpen()) return kNotSaved;
    switch (store.FoundDamage()) {
        case tv::SettingsStore::Damage::Restored:
            return kRestored;
        case tv::SettingsStore::Damage::Lost:
            return kLost;
        case tv::SettingsStore::Damage::None:
            break;
    }
    return {};
}

void ProfileNotice::Shown(const std::string& sentence) {
    // The comparison keeps other sentences shown on the same line from marking the notice as seen.
    if (!sentence.empty() && sentence == Pending()) seen = true;
}
