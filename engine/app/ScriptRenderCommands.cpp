// Automation commands that need the renderer.
#include "engine/app/ScriptRunner.h"
#include "engine/render/RenderSystem.h"

namespace tv {

void AddRenderScriptCommands(ScriptRunner& r) {
    // Headless without --render nothing is drawn, so a screenshot cannot be taken as asked.
    r.AddCommand("screenshot", {1, 1, [](ScriptRunner&, const ScriptRunner::Args& a) {
                                    std::string error;
                                    if (!RenderSystem::Get().SaveScreenshot(a[0], error))
                                        throw ScriptRunner::Malformed("screenshot: " + error);
                                }});
}

}  // namespace tv
