#include "game/ads/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

namespace {

std::string Word(const nlohmann::json& j, const char* field) {
    auto it = j.find(field);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

std::shared_ptr<Settings> Parse() {
    auto s = std::make_shared<Settings>();
    const auto text = tv::Resources::LoadText(Settings::kResource);
    const auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        tv::Log::Error("The settings asset {} is missing or unreadable", Settings::kResource);
        return s;
    }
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
