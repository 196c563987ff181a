#pragma once
// The game's ad and store settings, the resource "Settings" (resources/Settings.json).
#include <memory>
#include <string>

struct Settings {
    std::string OyunURL;  // the game's own store page
    std::string BannerID, InterstitialID, VideoID;
    // The base address of the remote ad settings file ("/Oyunlar.xml" is added); empty: none,
    // and the game asks nothing of the network.
    std::string RemoteURL;
    // The phone's web search: the words go between prefix and suffix (a prefix ends with "q=").
    std::string SearchPrefix, SearchSuffix;
    // The same words as a lucky search (with the search suffix) and as a video search.
    std::string LuckyPrefix, YouTubePrefix;

    static constexpr const char* kResource = "Settings";
    // The shipped settings; empty strings (and a logged error) when the file is missing or broken.
    static std::shared_ptr<Settings> Load();
};
