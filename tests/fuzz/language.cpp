// The language assets, read from the resource folder: a damaged file still gives an asset.
#include "game/menu/Language.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramWide.h"
#include "engine/core/Resources.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = [] {
        tv::Log::SetEcho(false);
        const fs::path r = fs::temp_directory_path() / ("tv-fuzz-language-" + std::to_string(::getpid()));
        fs::create_directories(r / "Languages");
        tv::Resources::SetRoot(r);
        return r;
    }();
    std::ofstream(root / "Languages" / "English.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tv::ProgramWideRegistry::ResetAll();  // forgets the asset loaded from the last input
    const auto english = Language::English();
    if (!english) return 0;
    for (const std::string& words : english->TextNotes)
        (void)Language::Lined(english->TextNotes, english->Quests, words);
    return 0;
}
