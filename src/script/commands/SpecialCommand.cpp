#include <vector>

#include "core/Diagnostics.hpp"
#include "engine/Engine.hpp"
#include "extras/EndRoll.hpp"
#include "graphics/DisplayFade.hpp"
#include "platform/Platform.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

namespace {

void WhiteFlash(Engine& engine) {
    engine.scene.effectWork.CopyFrom(engine.display);
    for (int i = 0; i < 7; ++i) {
        engine.display.Fill(255, 255, 255);
        engine.PresentDisplay();
        engine.WaitPumping(20);
        engine.display.CopyFrom(engine.scene.effectWork);
        engine.PresentDisplay();
        engine.WaitPumping(20);
    }
}

void WindowShake(Engine& engine) {
    const Point home = engine.platform.WindowPosition();
    for (int k = 20; k >= 2; k -= 2) {
        engine.platform.MoveWindow({home.x, home.y + ((k & 2) ? 20 : -20)});
        engine.PresentDisplay();
        engine.WaitPumping(50);
    }
    engine.platform.MoveWindow(home);
}

// Darkens the rows above `top` and from `bottom` on, keeping level / 16 of
// every colour byte.
void LetterboxShade(Engine& engine, std::string_view arguments) {
    int numbers[3];
    std::size_t position = 0;
    for (int& number : numbers) {
        if (position >= arguments.size() || arguments[position] != ',') return;
        ++position;
        const std::size_t end = arguments.find(',', position);
        number = LeadingInteger(arguments.substr(position, end - position));
        position = end == std::string_view::npos ? arguments.size() : end;
    }
    const int top = numbers[0], bottom = numbers[1], level = numbers[2];
    Surface& screen = engine.scene.screen;
    auto shadeRow = [&](int y) {
        std::uint8_t* row = screen.Row(y);
        for (std::size_t i = 0; i < screen.Stride(); ++i)
            row[i] = static_cast<std::uint8_t>((row[i] * level) >> 4);
    };
    for (int y = 0; y < std::min(top, screen.Height()); ++y)
        shadeRow(y);
    for (int y = std::max(bottom, 0); y < screen.Height(); ++y)
        shadeRow(y);
    engine.display.CopyFrom(screen);
    engine.PresentDisplay();
}

// Turns the scene sepia and fades the display over to it.
void Sepia(Engine& engine) {
    Scene& scene = engine.scene;
    const bool wasBusy = engine.shell.engineBusy;
    engine.shell.engineBusy = true;
    std::uint8_t* p = scene.scene.Bytes().data();
    for (std::size_t i = 0; i + 2 < scene.scene.ByteSize(); i += 3) {
        const int grey = (p[i] + p[i + 1] + p[i + 2]) / 3;
        p[i] = static_cast<std::uint8_t>(grey / 4);
        p[i + 1] = static_cast<std::uint8_t>(grey * 3 / 4);
        p[i + 2] = static_cast<std::uint8_t>(grey);
    }
    scene.screen.CopyFrom(scene.scene);
    // The window keeps the image it had: the sepia scene shows around it.
    if (engine.textWindowOpen) {
        if (engine.variables.S(150) != 0)
            scene.screen.CopyFrom(scene.fullScreen);
        else
            engine.textWindow.CopyWindowImageToScreen();
        // The on-screen buttons are redrawn here once they exist.
    }
    engine.textWindow.InvalidateWindowImage();
    // The fade starts from what the player sees now.
    scene.previousScreen.CopyFrom(engine.display);
    CrossfadeDisplay(engine, scene.previousScreen, scene.screen, {48, 8, 20}, false);
    engine.display.CopyFrom(scene.screen);
    engine.PresentDisplay();
    engine.shell.engineBusy = wasBusy;
}

// How much of the game has been seen: the share of the 228 ending and
// event flags that are set, as a whole percentage at the top right.
void CompletionDisplay(Engine& engine) {
    static constexpr std::pair<int, int> kRanges[] = {
        {1, 38}, {101, 131}, {201, 250}, {301, 337}, {401, 444}, {501, 521}, {601, 607}};
    int total = 0, set = 0;
    for (const auto& [first, last] : kRanges)
        for (int i = first; i <= last; ++i) {
            ++total;
            set += engine.variables.e.Test(i) ? 1 : 0;
        }
    const std::string percentage = std::to_string(set * 100 / total);
    TextWindow& text = engine.textWindow;
    constexpr int kHeight = 32, kRight = 570, kTop = 12;
    const int width = text.PlainTextWidth(percentage, kHeight);
    text.DrawPlainText(engine.scene.screen, kRight - width, kTop, percentage, kHeight, 0xFFFFFF);
    text.ShowScreenArea({kRight - width, kTop, width + 2, kHeight + 8});
}

}  // namespace

int Special(Engine& engine, const CommandCall& call) {
    if (engine.shell.skipMode != 0 && engine.settings.effectCut != 0) return kStop;
    const std::string_view line = call.line;
    const char digit = line.size() > 9 ? line[9] : '\0';
    switch (digit) {
        case '0':
            WhiteFlash(engine);
            break;
        case '1':
            WindowShake(engine);
            break;
        case '2':
            LetterboxShade(engine, line.substr(10));
            break;
        case '3':
        case '4':
            Sepia(engine);
            break;
        case '5':
            RunEndRoll(engine);
            break;
        case '6':
            CompletionDisplay(engine);
            break;
        default:
            break;
    }
    return kStop;
}

}  // namespace varnok::commands
