/*
 * Keeps the reset callbacks in one list and runs them in the order they were added.
 */
#include "engine/core/ProgramWide.h"

#include <vector>

namespace tv {
namespace {
// A function-local static, because globals in other files may register before this file's own
// globals exist.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void ProgramWideRegistry::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ProgramWideRegistry::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace tv
