#include <algorithm>
#include <cstring>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "graphics/PictureLoader.hpp"
#include "platform/Platform.hpp"
#include "script/Expressions.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

namespace {

constexpr std::size_t kPictureNameLength = 63;

struct PictureArguments {
    std::string name;
    int transition = -1;  // none given: treated as kind 1
    char side = 0;        // 'L' or 'R' for gra and grb
};

// "NAME rest": the name ends at a blank, a comma, "]" or the line's end; in
// the rest, runs of digits give the transition (the last run wins) and, for
// gra and grb, L or R a side.
PictureArguments ParsePictureArguments(std::string_view args, bool withSide) {
    PictureArguments parsed;
    std::size_t i = args.find_first_of(" ,]");
    if (i == std::string_view::npos) i = args.size();
    parsed.name = std::string(sjis::CutToFit(args.substr(0, i), kPictureNameLength));
    while (i < args.size() && args[i] != ']') {
        const char c = args[i];
        if (c >= '0' && c <= '9') {
            int value = 0;
            while (i < args.size() && args[i] >= '0' && args[i] <= '9')
                value = std::min(value * 10 + (args[i++] - '0'), 1 << 24);
            parsed.transition = value;
            continue;
        }
        if (withSide && (c == 'L' || c == 'l')) parsed.side = 'L';
        if (withSide && (c == 'R' || c == 'r')) parsed.side = 'R';
        ++i;
    }
    return parsed;
}

int SolidColourChannel(char c) {
    if (c >= '0' && c <= '9') return (c - '0') * 16;
    if (c >= 'A' && c <= 'F') return (c - 'A' + 10) * 16;
    if (c >= 'a' && c <= 'f') return (c - 'a' + 10) * 16;
    if (c == 'G' || c == 'g') return 255;
    return 0;
}

// A background picture ("A...") or solid colour ("S..."), as gra and bg show it.
void ShowBackground(Engine& engine, const PictureArguments& args, bool solid) {
    Scene& scene = engine.scene;
    if (solid) {
        const std::string& n = args.name;
        auto channel = [&](std::size_t i) { return i < n.size() ? SolidColourChannel(n[i]) : 0; };
        scene.background.Fill(static_cast<std::uint8_t>(channel(3)),
                              static_cast<std::uint8_t>(channel(2)),
                              static_cast<std::uint8_t>(channel(1)));
        scene.backgroundChanged = true;
        scene.backgroundName.Assign(args.name);
        if (!scene.deferPresent) {
            scene.ClearSprites();
            scene.PresentScene(args.transition);
        }
        return;
    }
    scene.backgroundChanged = true;
    if (const auto number = engine.viewerLists.PictureNumber(sjis::UpperCase(args.name)))
        engine.variables.cgSeen.Set(*number);
    scene.backgroundName.Assign(args.name);
    if (!engine.pictures.Load(args.name, scene.background)) return;
    if (!scene.deferPresent) {
        scene.ClearSprites();
        scene.PresentScene(args.transition);
    }
}

void ShowSpritePicture(Engine& engine, const PictureArguments& args) {
    Scene& scene = engine.scene;
    const std::string name = sjis::UpperCase(args.name);
    switch (args.side) {
        case 'L':
            scene.positionNames[0] = name;
            scene.ListLeftAndRight();
            break;
        case 'R':
            if (scene.spriteCount == 1) scene.positionNames[0].clear();
            scene.positionNames[1] = name;
            scene.ListLeftAndRight();
            break;
        default:
            scene.spriteCount = 1;
            scene.spriteList.Assign(name);
            for (int i = 0; i < 4; ++i)
                scene.positionNames[static_cast<std::size_t>(i)].clear();
            break;
    }
    scene.SetSprites(std::string(scene.spriteList.View()));
    if (!scene.deferPresent) scene.PresentScene(args.transition);
}

// What gra does after its scene change when the player clicked or tried to
// close the window meanwhile.
int AfterSceneChange(Engine& engine) {
    int result = kContinue;
    if (engine.shell.skipRequest == 1) {
        result = kStop;
    } else if (engine.shell.skipRequest == 2) {
        engine.shell.interpreterEnabled = false;
        engine.scene.previousScreen.CopyFrom(engine.display);
        if (engine.platform.Confirm("ゲームを終了しますか？", "確認"))
            engine.shell.quitRequested = true;
        engine.display.CopyFrom(engine.scene.previousScreen);
        engine.PresentDisplay();
        engine.shell.interpreterEnabled = true;
        result = kStop;
    }
    engine.shell.skipRequest = 0;
    return result;
}

// The text after the n-th comma (n from 1), or nullopt.
std::optional<std::string_view> AfterComma(std::string_view text, int n) {
    std::size_t position = 0;
    for (int i = 0; i < n; ++i) {
        position = text.find(',', position);
        if (position == std::string_view::npos) return std::nullopt;
        ++position;
    }
    return text.substr(position);
}

}  // namespace

int ShowPictureFromText(Engine& engine, std::string_view text) {
    const PictureArguments args = ParsePictureArguments(text, true);
    if (!args.name.empty()) {
        switch (args.name[0]) {
            case 'A':
            case 'a':
                ShowBackground(engine, args, false);
                break;
            case 'B':
            case 'b':
                ShowSpritePicture(engine, args);
                break;
            case 'S':
            case 's':
                ShowBackground(engine, args, true);
                break;
            default:
                break;
        }
    }
    return AfterSceneChange(engine);
}

int GraOrGrb(Engine& engine, const CommandCall& call, bool defer) {
    engine.scene.deferPresent = defer;
    return ShowPictureFromText(engine, call.args);
}

int Gra(Engine& engine, const CommandCall& call) {
    return GraOrGrb(engine, call, false);
}

int Grb(Engine& engine, const CommandCall& call) {
    return GraOrGrb(engine, call, true);
}

int Bg(Engine& engine, const CommandCall& call) {
    // The editor's record keeps the background that was current before.
    const PictureArguments args = ParsePictureArguments(call.args, false);
    const bool solid = !args.name.empty() && (args.name[0] == 'S' || args.name[0] == 's');
    ShowBackground(engine, args, solid);
    return kContinue;
}

int ClearSprites(Engine& engine, const CommandCall& call) {
    Scene& scene = engine.scene;
    const std::string_view args = call.args;
    const int transition = LeadingInteger(args);
    const char last = args.empty() ? '\0' : args.back();
    if (last == 'L' || last == 'l' || last == 'R' || last == 'r') {
        scene.positionNames[(last == 'L' || last == 'l') ? 0 : 1].clear();
        scene.ListLeftAndRight();
    } else {
        scene.ClearSprites();
    }
    scene.PresentScene(transition);
    return kContinue;
}

int Spr(Engine& engine, const CommandCall& call) {
    const int kind = engine.scene.SetSprites(call.args);
    engine.scene.PresentScene(kind);
    return kContinue;
}

int Ovr(Engine& engine, const CommandCall& call) {
    Scene& scene = engine.scene;
    Variables& v = engine.variables;
    const std::string_view args = call.args;
    std::size_t end = args.find_first_of(", ");
    if (end == std::string_view::npos) end = args.size();
    const std::string name(sjis::CutToFit(args.substr(0, end), kPictureNameLength));
    const std::string_view rest = args.substr(end);
    const auto transitionText = AfterComma(rest, 1);
    const int transition = transitionText ? LeadingInteger(*transitionText) : 1;
    if (auto left = AfterComma(rest, 2)) v.S(21) = LeadingInteger(*left);
    if (auto top = AfterComma(rest, 3)) v.S(22) = LeadingInteger(*top);
    scene.overlayName.Assign(name);
    if (!sjis::EqualsIgnoreCase(name, "OFF")) {
        engine.pictures.Load(name, scene.overlay);
        v.S(35) = 1;
    } else {
        v.S(35) = 0;
    }
    scene.PresentScene(transition);
    engine.textWindowOpen = false;
    return kStop;
}

int PartsLoad(Engine& engine, const CommandCall& call) {
    const std::string_view args = call.args;
    const std::size_t comma = args.find(',');
    engine.pictures.Load(args.substr(0, comma), engine.scene.parts);
    if (comma == std::string_view::npos) {
        engine.variables.S(15) = 0;
    } else {
        engine.pictures.Load(args.substr(comma + 1), engine.scene.effectWork);
        engine.variables.S(15) = 1;
    }
    return kContinue;
}

int PartsSet(Engine& engine, const CommandCall& call) {
    ExpressionEvaluator evaluator(engine.variables, engine.random);
    int values[6] = {};
    std::string_view rest = call.args;
    for (int& value : values) {
        const std::size_t comma = rest.find(',');
        value = evaluator.Evaluate(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    const Surface& parts = engine.scene.parts;
    Surface& display = engine.display;
    const int x1 = std::max(values[0], 0), y1 = std::max(values[1], 0);
    const int x2 = std::min(values[2], parts.Width()), y2 = std::min(values[3], parts.Height());
    const int dx = values[4] + (x1 - values[0]), dy = values[5] + (y1 - values[1]);
    for (int y = y1; y < y2; ++y) {
        const int ty = dy + (y - y1);
        if (ty < 0 || ty >= display.Height()) continue;
        for (int x = x1; x < x2; ++x) {
            const int tx = dx + (x - x1);
            if (tx < 0 || tx >= display.Width()) continue;
            const std::uint8_t* p = parts.Row(y) + x * 3;
            if (p[0] == 255 && p[1] == 255 && p[2] == 0) continue;  // cyan is transparent
            std::memcpy(display.Row(ty) + tx * 3, p, 3);
        }
    }
    engine.PresentDisplay();
    return kContinue;
}

int Direct(Engine& engine, const CommandCall& call) {
    const std::uint64_t start = engine.platform.NowMs();
    const std::string_view args = call.args;
    const std::size_t comma = args.find(',');
    const std::string name(sjis::CutToFit(args.substr(0, comma), 31));
    const auto number = [&](int n) {
        auto text = AfterComma(args, n);
        return text ? LeadingInteger(*text) : 0;
    };
    const int milliseconds = number(1), x = number(2), y = number(3);
    Surface& picture = engine.scene.parts;
    if (engine.pictures.Load(name, picture)) {
        Surface& display = engine.display;
        for (int row = 0; row < picture.Height(); ++row) {
            const int ty = y + row;
            if (ty < 0 || ty >= display.Height()) continue;
            const int from = std::max(0, -x), to = std::min(picture.Width(), display.Width() - x);
            if (to > from)
                std::memcpy(display.Row(ty) + (x + from) * 3, picture.Row(row) + from * 3,
                            static_cast<std::size_t>(to - from) * 3);
        }
        engine.PresentDisplay();
    }
    // Input waits until the picture has been shown for its time.
    const bool wasBusy = engine.shell.engineBusy;
    engine.shell.engineBusy = true;
    const std::uint64_t end = start + static_cast<std::uint64_t>(std::max(milliseconds, 0));
    const std::uint64_t now = engine.platform.NowMs();
    if (now < end) engine.WaitPumping(static_cast<std::uint32_t>(end - now));
    engine.shell.engineBusy = wasBusy;
    return kContinue;
}

int Fix(Engine& engine, const CommandCall&) {
    engine.scene.scene.CopyFrom(engine.display);
    engine.variables.S(23) = 0;
    engine.scene.screen.CopyFrom(engine.scene.scene);
    engine.textWindow.InvalidateWindowImage();
    return kContinue;
}

}  // namespace varnok::commands
