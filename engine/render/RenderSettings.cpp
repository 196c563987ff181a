/*
 * Keeps one program-wide set of look values, which Reset replaces whole with the struct's
 * defaults.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/ProgramWide.h"

namespace tv {
namespace {
ProgramWide<RenderSettings> current;
}  // namespace

RenderSettings& RenderSettings::Current() { return current.get(); }
void RenderSettings::Reset() { current = RenderSettings{}; }

}  // namespace tv
