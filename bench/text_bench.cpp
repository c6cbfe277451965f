// Story text: one character put on the page from the glyph cache against the
// floor of its bare 32 x 35 masked blend, and a whole page typed and redrawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/Diagnostics.hpp"
#include "engine/Engine.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "resources/SettingsStore.hpp"

namespace varnok {
namespace {

const std::filesystem::path kGame = VARNOK_DEMO_GAME;
constexpr std::string_view kKana = "\x82\xa0";  // あ, among the precached glyphs

// The demo game started, its text window open on an empty page.
struct TextBench {
    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings{diagnostics};
    HeadlessPlatform platform{settings};
    std::unique_ptr<Engine> engine =
        std::make_unique<Engine>(platform, diagnostics, EnginePaths{kGame, kGame});

    TextBench() {
        engine->FormCreate();
        engine->shell.skipMode = 1;  // no fades
        engine->textWindow.ClearPage();
    }
};

void BM_PutCharCachedGlyph(benchmark::State& state) {
    TextBench bench;
    TextPage& page = bench.engine->state.page;
    for (auto _ : state) {
        page.row = 1;
        page.column = 2;
        bench.engine->textWindow.PutChar(kKana);
    }
}
BENCHMARK(BM_PutCharCachedGlyph);

void BM_GlyphCellMaskedBlendFloor(benchmark::State& state) {
    Surface target(800, 600), colour(32, 35), mask(32, 35);
    target.Fill(90, 90, 90);
    colour.Fill(255, 255, 255);
    mask.Fill(128, 128, 128);
    for (auto _ : state) {
        for (int y = 0; y < 35; ++y) {
            std::uint8_t* row = target.Row(480 + y) + 60 * 3;
            kernels::MaskedBlendRow(row, colour.Row(y), 12, mask.Row(y), row);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GlyphCellMaskedBlendFloor);

// The demo's window holds three lines of 31 full-width characters after the
// indentation: 93 characters, hiragana and kanji mixed.
void BM_TypeFullPage(benchmark::State& state) {
    TextBench bench;
    const std::string_view characters[] = {"\x82\xa0", "\x8a\xbf", "\x82\xa9", "\x8e\x9a"};
    const int perLine = (bench.engine->config.textLayouts[0].columns - 2) / 2;
    for (auto _ : state) {
        bench.engine->textWindow.ClearPage();
        for (int line = 0; line < 3; ++line) {
            for (int i = 0; i < perLine; ++i)
                bench.engine->textWindow.PutChar(characters[i % 4]);
            bench.engine->state.page.row += 1;
            bench.engine->state.page.column = 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * 3 * perLine);
}
BENCHMARK(BM_TypeFullPage)->Unit(benchmark::kMicrosecond);

void BM_RedrawFullPage(benchmark::State& state) {
    TextBench bench;
    const int perLine = (bench.engine->config.textLayouts[0].columns - 2) / 2;
    for (int line = 0; line < 3; ++line) {
        for (int i = 0; i < perLine; ++i)
            bench.engine->textWindow.PutChar(i % 2 ? "\x8a\xbf" : "\x82\xa0");
        bench.engine->state.page.row += 1;
        bench.engine->state.page.column = 0;
    }
    for (auto _ : state)
        bench.engine->textWindow.RedrawPage();
    state.SetItemsProcessed(state.iterations() * 3 * perLine);
}
BENCHMARK(BM_RedrawFullPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnok
