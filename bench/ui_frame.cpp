// Layout and draw-list fill of a screen of 50 widgets, half of them texts, in microseconds per frame.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The parent is dereferenced for its transform, so it must not be null. The new object is returned
// so that the caller can add the visible component.
tv::GameObject* Widget(const std::string& name, tv::GameObject* parent, tv::Vector2 pos, tv::Vector2 size) {
    tv::GameObject* g = tv::GameObject::Create(name, parent->transform());
    auto* rt = g->AddComponent<tv::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

// 25 buttons, each an image with a text label: a shop or garage screen's worth.
void BuildScreen() {
    tv::GameObject* canvas = tv::GameObject::Create("Canvas");
    canvas->AddComponent<tv::RectTransform>();
    canvas->AddComponent<tv::Canvas>();
    for (int i = 0; i < 25; ++i) {
        // Five columns 250 apart and five rows 120 apart, the row by integer division: i = 7 is
        // column 2 of row 1, at (0, 130). The grid spans x -500 to 500 and y 250 to -230.
        const tv::Vector2 pos{-500.f + 250.f * static_cast<float>(i % 5),
                              250.f - 120.f * static_cast<float>(i / 5)};
        tv::GameObject* b = Widget("Button" + std::to_string(i), canvas, pos, {220, 90});
        b->AddComponent<tv::Image>();
        b->AddComponent<tv::Button>();
        auto* label = Widget("Text", b, {0, 0}, {210, 80})->AddComponent<tv::Text>();
        // The number makes every label different, and the lira sign and the Turkish letters take
        // more than one byte each in UTF-8.
        label->text = "Araba " + std::to_string(i * 1000) + " ₺ Güç";
        label->alignment = tv::TextAnchor::MiddleCenter;
    }
}

void BM_UiFrame(benchmark::State& state) {
    tv::Log::SetEcho(false);
    tv::Engine engine;
    tv::Screen::SetSize(1920, 1080);
    BuildScreen();
    tv::UiSystem* ui = tv::UiSystem::Get();
    engine.Frame(1.f / 60.f);  // glyphs are rendered into the atlas once, here
    for (auto _ : state) {
        // Emptied on every pass; otherwise the quads of earlier passes would pile up and both the
        // time and the count below would grow.
        tv::UiDrawList::Frame().Clear();
        ui->Animate(1.f / 60.f);
        benchmark::DoNotOptimize(tv::UiDrawList::Frame().quads().data());
    }
    // The list still holds the last pass, so this is the count for one frame.
    state.counters["quads"] = static_cast<double>(tv::UiDrawList::Frame().quads().size());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
