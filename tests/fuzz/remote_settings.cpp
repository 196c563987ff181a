// The makers' remote settings file (Oyunlar.xml), as a server or a network in between may send it.
#include "game/ads/OyunlarFile.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const oyunlar::Level level = oyunlar::ReadLevel(xml);
    if (level.level.has_value() == !level.problem.empty()) std::abort();
    (void)oyunlar::ReadLatestGame(xml);
    return 0;
}
