#include "extras/EndRoll.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "resources/ScriptLoader.hpp"
#include "state/ShellState.hpp"
#include "text/FontGlyphSource.hpp"
#include "text/PlainText.hpp"

namespace varnok {

namespace {

constexpr int kStripWidth = 320;
constexpr int kLinePitch = 32;
constexpr int kTextHeight = 30;
constexpr int kLeadRows = 600;  // the strip starts empty
constexpr int kFrameLeft = 64, kFrameWidth = 256, kFrameHeight = 600;
constexpr int kScreenLeft = 544;
constexpr int kFadeRows = 128;
constexpr std::size_t kLongestLine = 100;

struct EndRollScript {
    int stepMs = 0;
    std::vector<std::string> lines;
};

// The first line is the step time; lines of "text,number" follow up to a
// line starting "*", and the credit lines up to the next one.
EndRollScript ReadEndRollScript(ScriptLoader& scripts) {
    EndRollScript script;
    if (!scripts.LoadData("endroll")) return script;
    DataScript& data = scripts.data;
    if (auto first = data.NextLine()) script.stepMs = std::max(0, LeadingInteger(*first));
    while (auto line = data.NextLine())
        if (!line->empty() && (*line)[0] == '*') break;
    while (auto line = data.NextLine()) {
        if (!line->empty() && (*line)[0] == '*') break;
        script.lines.emplace_back(sjis::CutToFit(*line, kLongestLine));
    }
    return script;
}

// The strip in two colours: lit pixels are 255, the rest 0.
std::vector<std::uint8_t> DrawStrip(Diagnostics& diagnostics, const std::vector<std::string>& lines,
                                    int height) {
    Surface text(kStripWidth, height);
    FontGlyphSource mincho(diagnostics);
    mincho.SelectFace("\x82\x6c\x82\x72 \x96\xbe\x92\xa9", false);  // ＭＳ 明朝
    for (std::size_t i = 0; i < lines.size(); ++i)
        DrawPlainText(mincho, text, 0, kLinePitch * static_cast<int>(i) + kLeadRows, lines[i],
                      kTextHeight, 0xFFFFFF);
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(kStripWidth) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < kStripWidth; ++x)
            strip[static_cast<std::size_t>(y) * kStripWidth + x] =
                text.Row(y)[x * 3] >= 128 ? 255 : 0;
    return strip;
}

}  // namespace

void RunEndRoll(const EndRollParts& parts) {
    const EndRollScript script = ReadEndRollScript(parts.scripts);
    const int count = static_cast<int>(script.lines.size());
    const int height = kLinePitch * count + 580;
    const std::vector<std::uint8_t> strip = DrawStrip(parts.diagnostics, script.lines, height);

    parts.display.ShowArea(parts.background, {0, 0, kScreenLeft, kFrameHeight});
    FrameClock clock(parts.host);
    for (int y = 0; y < kLinePitch * count + kLeadRows; y += 2) {
        const std::uint64_t deadline = clock.NowMs() + static_cast<std::uint64_t>(script.stepMs);
        Surface& display = parts.display.Canvas();
        for (int row = 0; row < kFrameHeight; ++row) {
            const int stripRow = y + row;
            // Lines fade in over the bottom 128 rows and out over the top 128.
            int level = 255;
            if (row < kFadeRows) level = 2 * row;
            if (row >= kFrameHeight - kFadeRows) level = 2 * (kFrameHeight - 1 - row);
            std::uint8_t* out = display.Row(row) + kScreenLeft * 3;
            for (int x = 0; x < kFrameWidth; ++x) {
                const bool lit =
                    stripRow < height &&
                    strip[static_cast<std::size_t>(stripRow) * kStripWidth + kFrameLeft + x] != 0;
                const auto value = static_cast<std::uint8_t>(lit ? level : 0);
                out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = value;
            }
        }
        parts.display.Present({kScreenLeft, 0, kFrameWidth, kFrameHeight});
        clock.WaitUntilTick(deadline);
        if (parts.shell.quitRequested || parts.host.Closed()) break;
    }
}

}  // namespace varnok
