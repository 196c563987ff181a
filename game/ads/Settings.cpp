/*
 * Fills a Settings object with the addresses and ad IDs held in one JSON asset. Load enters Parse
 * in the engine's resource registry under kResource before its first lookup there, so callers need
 * no setup step of their own.
 */
#include "game/ads/Settings.h"

#include "engine/core/JsonAsset.h"
#include "engine/core/Resources.h"

namespace {

using tv::json_asset::Word;

std::shared_ptr<Settings> Parse() {
    auto s = std::make_shared<Settings>();
    const auto asset = tv::json_asset::Load(Settings::kResource, "settings");
    // Without the asset the fresh object goes back as it is, so Parse never returns null.
    if (!asset) return s;
    const nlohmann::json& j = *asset;
    s->OyunURL = Word(j, "OyunURL");
    s->BannerID = Word(j, "BannerID");
    s->InterstitialID = Word(j, "InterstitialID");
    s->VideoID = Word(j, "VideoID");
    s->RemoteURL = Word(j, "RemoteURL");
    s->SearchPrefix = Word(j, "SearchPrefix");
    s->SearchSuffix = Word(j, "SearchSuffix");
    s->LuckyPrefix = Word(j, "LuckyPrefix");
    s->YouTubePrefix = Word(j, "YouTubePrefix");
    return s;
}

}  // namespace

std::shared_ptr<Settings> Settings::Load() {
    // Registered on first use: this library is linked only into programs that ask for it.
    static const bool registered = [] {
        tv::Resources::Register<Settings>(kResource, Parse);
        return true;
    }();
    (void)registered;
    return tv::Resources::Load<Settings>(kResource);
}
