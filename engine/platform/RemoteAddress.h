#pragma once
// The base address of the remote settings file and images, when the command line (--remote URL)
// or a script (remote URL) names one; otherwise the game uses its own setting.
#include "engine/core/ProgramWide.h"

#include <optional>
#include <string>

namespace tv {

struct RemoteAddress {
    static inline ProgramWide<std::optional<std::string>> override_;
    // `fallback` unless an address was named.
    static std::string Or(const std::string& fallback) { return override_->value_or(fallback); }
};

}  // namespace tv
