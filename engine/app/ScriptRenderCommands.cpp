// Automation commands that need the renderer or its images.
#include "engine/app/App.h"
#include "engine/app/ScriptRunner.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>

#include <cstdint>

namespace tv {
namespace {

// FNV-1a, 64 bits: enough to tell two pictures apart, not a protection.
uint64_t PixelHash(const Texture& t) {
    uint64_t h = 14695981039346656037ull;
    for (const uint8_t b : t.data()) h = (h ^ b) * 1099511628211ull;
    return h;
}

}  // namespace

void AddRenderScriptCommands(ScriptRunner& r) {
    // Headless without --render nothing is drawn, so a screenshot cannot be taken as asked.
    r.AddCommand("screenshot", {1, 1, [](ScriptRunner&, const ScriptRunner::Args& a) {
                                    std::string error;
                                    if (!RenderSystem::Get().SaveScreenshot(a[0], error))
                                        throw ScriptRunner::Malformed("screenshot: " + error);
                                }});
    // Decodes a picture of the data folder as the game reads pictures and prints what it holds
    // (for tools that follow a run: the crash test compares paintings before and after a kill).
    r.AddCommand("image", {1, 1, [](ScriptRunner& r, const ScriptRunner::Args& a) {
                               const auto png = r.app().data().Read(ScriptRunner::FileName(a[0]));
                               Texture t(1, 1, TextureFormat::RGBA32);
                               const std::string line = png && t.LoadImage(*png)
                                                            ? fmt::format("image {} {}x{} {:016x}", a[0],
                                                                          t.width(), t.height(), PixelHash(t))
                                                            : fmt::format("image {} undecodable", a[0]);
                               ScriptRunner::Print(line);
                           }});
}

}  // namespace tv
