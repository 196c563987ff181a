/*
 * Adds the "pixels" condition to a script runner. Its check reads the six arguments, takes a
 * screenshot into a temporary texture, counts the pixels close to the wanted colour and returns
 * the result with one text for what was asked and one for what was found.
 */
#include "game/paint/PaintScriptConditions.h"

#include "engine/app/ScriptRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>
#include <cstdlib>

namespace {

using Args = tv::ScriptRunner::Args;
using Check = tv::ScriptRunner::Check;

}  // namespace

void AddPaintScriptConditions(tv::ScriptRunner& r) {
    r.AddCondition("pixels",
                   {6, 6, [](tv::ScriptRunner&, const Args& a) -> Check {
                        const long long channel[3] = {tv::ScriptRunner::Integer(a[0]),
                                                      tv::ScriptRunner::Integer(a[1]),
                                                      tv::ScriptRunner::Integer(a[2])};
                        const long long tolerance = tv::ScriptRunner::Integer(a[3]);
                        tv::ScriptRunner::CheckOp(a[4]);
                        const double wanted = tv::ScriptRunner::Number(a[5]);
                        const std::string expected =
                            fmt::format("pixels {} {} {} {} {} {}", a[0], a[1], a[2], a[3], a[4], a[5]);
                        // The format matters more than the size: the loop below relies on three
                        // bytes to a pixel.
                        tv::Texture frame(1, 1, tv::TextureFormat::RGB24);
                        if (!tv::RenderSystem::Get().Screenshot(frame))
                            throw tv::ScriptRunner::Malformed("pixels: nothing is drawn (use --render)");
                        long long count = 0;
                        const auto& bytes = frame.data();
                        // The bound leaves out an incomplete group of bytes at the end, and an
                        // empty frame counts 0.
                        for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
                            bool near = true;
                            // All three channels have to fit: for 200 100 50 with tolerance 10,
                            // the pixel 210 95 41 counts and 211 100 50 does not.
                            for (int c = 0; c < 3; ++c)
                                near = near && std::llabs(bytes[i + c] - channel[c]) <= tolerance;
                            count += near;
                        }
                        return {tv::ScriptRunner::Compare(static_cast<double>(count), a[4], wanted), expected,
                                fmt::format("{} such pixels", count)};
                    }});
}
