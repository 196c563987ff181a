/*
 * Deals out the game's own ad cards from a fixed table, in turn, with the latest game mixed in
 * once its icon is set. The turn counter is shared by all ad kinds, and the texts pass through the
 * language labels when a card is made, not when the table is built.
 */
#include "game/ads/HouseAds.h"

#include "game/menu/LanguageLabels.h"

#include <array>

namespace {
constexpr std::array<std::pair<const char*, const char*>, 6> kCards{{
    {"TIP", "Collect 5 stars to level up."},
    {"SNOWY MOUNTAINS", "A hairpin road up to a pass, in a snow haze. Open it in the map list."},
    {"NEW CARS", "Fifteen cars wait under their covers in the garages. Look, buy and paint them."},
    {"PORTAL MODE", "Drive into a portal and come out of the other one. Choose it beside the maps."},
    {"TIP", "Watch a video in the painting screen for 100 gold."},
    {"CITY AT NIGHT", "Lamps, lit windows and empty streets: the night mode opens the city after dark."},
}};
}  // namespace

namespace {
tv::AdCard Card(const char* title, const char* text, std::shared_ptr<tv::Texture> icon) {
    tv::AdCard card{LanguageLabels::Say(title), LanguageLabels::Say(text), std::move(icon)};
    // These two texts come preset in the card, so they are translated in place.
    card.testTag = LanguageLabels::Say(card.testTag);
    card.countdown = LanguageLabels::Say(card.countdown);
    return card;
}
}  // namespace

// The turn advances for promotions too: with an icon set, turns 2, 5 and 8 show the latest game.
// Without one, turn 7 takes table entry 7 % 6 = 1.
tv::AdCard HouseAds::Next(tv::AdKind) {
    const int n = next_;
    next_ = n + 1;
    // Every third card promotes the latest game, once there is one.
    if (latestIcon_.get() && n % 3 == 2)
        return Card("OUR LATEST GAME", "Find it in the store.", latestIcon_.get());
    const auto& [title, text] = kCards[static_cast<size_t>(n) % kCards.size()];
    return Card(title, text, nullptr);
}
