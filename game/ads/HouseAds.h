#pragma once
// The game's own ads, the cards the ad screen shows: tips and promotions of a map, a car, a play
// mode and, once the remote file has named one, the makers' latest game. Each show takes the
// next card in turn.
#include "engine/core/ProgramWide.h"
#include "engine/platform/AdService.h"

#include <memory>

namespace tv {
class Texture;
}

class HouseAds {
public:
    static tv::AdCard Next(tv::AdKind kind);
    // The latest game's icon, when it is another game; null: none to promote.
    static void SetLatestGame(std::shared_ptr<tv::Texture> icon) { latestIcon_ = std::move(icon); }

private:
    static inline tv::ProgramWide<int> next_{0};
    static inline tv::ProgramWide<std::shared_ptr<tv::Texture>> latestIcon_;
};
