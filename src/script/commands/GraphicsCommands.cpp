/*
 * Carries out the picture commands: scene pictures, backgrounds, sprites, overlays, and pieces
 * drawn straight onto the display. The scene commands parse their arguments and leave the drawing
 * to engine.scene, while PartsSet and Direct write to the display canvas and present it
 * themselves. PartsLoad, PartsSet and Direct share the surface scene.parts, so their order in a
 * script matters: PartsSet draws from whatever was loaded there last.
 */
#include <algorithm>
#include <optional>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "graphics/PictureRequest.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

namespace {

// The text after the n-th comma (n from 1), or nullopt.
std::optional<std::string_view> AfterComma(std::string_view text, int n) {
    // Steps just past one comma per pass. For "a,5,7" and n = 2 the result is "7"; later fields
    // stay attached, which does no harm to callers that read only the leading number.
    std::size_t position = 0;
    for (int i = 0; i < n; ++i) {
        position = text.find(',', position);
        if (position == std::string_view::npos) return std::nullopt;
        ++position;
    }
    return text.substr(position);
}

// Keeps a missing field apart from a written 0, so that each caller can choose its own default.
std::optional<int> NumberAfterComma(std::string_view text, int n) {
    if (const auto after = AfterComma(text, n)) return LeadingInteger(*after);
    return std::nullopt;
}

int GraOrGrb(Engine& engine, const CommandCall& call, bool defer) {
    // Has to be set before ShowPicture, so that the flag is in place while the picture is handled.
    // Gra clears it each time, so a Grb does not affect a later Gra.
    engine.state.scene.deferPresent = defer;
    engine.scene.ShowPicture(ParsePictureRequest(call.args, true));
    return engine.AfterSceneChange() ? kStop : kContinue;
}

}  // namespace

int Gra(Engine& engine, const CommandCall& call) {
    return GraOrGrb(engine, call, false);
}

int Grb(Engine& engine, const CommandCall& call) {
    return GraOrGrb(engine, call, true);
}

int Bg(Engine& engine, const CommandCall& call) {
    // The editor's record keeps the background that was current before.
    engine.scene.ShowBackground(ParsePictureRequest(call.args, false));
    return kContinue;
}

int ClearSprites(Engine& engine, const CommandCall& call) {
    const SpriteRemoval removal = ParseSpriteRemoval(call.args);
    engine.scene.RemoveSprites(removal.side, removal.transition);
    return kContinue;
}

int Spr(Engine& engine, const CommandCall& call) {
    // The system data counts the sprite sets a player has watched.
    if (engine.shell.skipMode == 0 && engine.state.variables.S(SystemValue::AutoSpeed) != 1)
        ++engine.saves.systemData.displayCounter;
    engine.scene.ShowSprites(call.args);
    return kContinue;
}

int Ovr(Engine& engine, const CommandCall& call) {
    const std::string_view args = call.args;
    // The name ends at a comma or a space. The rest still begins with that separator, so field 1
    // is the first number: "cloud,2,10,20" gives the name "cloud" and 2, 10 and 20. With the name
    // alone the first number is 1 and the other two stay unset.
    std::size_t end = args.find_first_of(", ");
    if (end == std::string_view::npos) end = args.size();
    const std::string_view rest = args.substr(end);
    engine.scene.ShowOverlay(sjis::CutToFit(args.substr(0, end), 63),
                             NumberAfterComma(rest, 1).value_or(1), NumberAfterComma(rest, 2),
                             NumberAfterComma(rest, 3));
    return kStop;
}

int PartsLoad(Engine& engine, const CommandCall& call) {
    const std::string_view args = call.args;
    const std::size_t comma = args.find(',');
    Scene& scene = engine.scene;
    engine.pictures.Load(args.substr(0, comma), scene.parts);
    // Tells later code whether this command named a second picture; it is written in both branches
    // so that no value from an earlier partsload remains.
    std::int32_t& second = engine.state.variables.S(SystemValue::PartsSecondPicture);
    if (comma == std::string_view::npos) {
        second = 0;
    } else {
        engine.pictures.Load(args.substr(comma + 1), scene.effectWork);
        second = 1;
    }
    return kContinue;
}

// "X1,Y1,X2,Y2,X,Y": a piece of the parts sheet onto the display, cyan
// being transparent.
int PartsSet(Engine& engine, const CommandCall& call) {
    ExpressionEvaluator evaluator = engine.flow.Evaluator();
    int values[6] = {};
    std::string_view rest = call.args;
    for (int& value : values) {
        // Each field is an expression. Once the commas run out, the remaining values are evaluated
        // from empty text.
        const std::size_t comma = rest.find(',');
        value = evaluator.Evaluate(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    const Surface& parts = engine.scene.parts;
    const int x1 = std::max(values[0], 0), y1 = std::max(values[1], 0);
    const int x2 = std::min(values[2], parts.Width()), y2 = std::min(values[3], parts.Height());
    // Clipping the left or top edge moves the target by the same amount, so the visible part stays
    // in place: X1 = -10 with X = 100 gives x1 = 0 and a target of 110.
    const Point to{values[4] + (x1 - values[0]), values[5] + (y1 - values[1])};
    // The channels are in blue, green, red order, which makes these bytes cyan.
    static constexpr std::uint8_t kCyan[3] = {255, 255, 0};
    // A rectangle that is empty after clipping draws nothing, but the display is still presented.
    if (x2 > x1 && y2 > y1)
        kernels::DrawColourKeyed(engine.display.Canvas(), to, parts, {x1, y1, x2 - x1, y2 - y1},
                                 kCyan);
    engine.display.PresentAll();
    return kContinue;
}

// "NAME,MS,X,Y": a picture straight onto the display, shown for MS
// milliseconds with input held off.
int Direct(Engine& engine, const CommandCall& call) {
    // Taken before loading, so that loading counts towards the time: with MS = 500 and 120 ms
    // spent loading and drawing, the wait is 380 ms.
    const std::uint64_t start = engine.NowMs();
    const std::string_view args = call.args;
    const std::size_t comma = args.find(',');
    const std::string name(sjis::CutToFit(args.substr(0, comma), 31));
    const int milliseconds = NumberAfterComma(args, 1).value_or(0);
    const int x = NumberAfterComma(args, 2).value_or(0);
    const int y = NumberAfterComma(args, 3).value_or(0);
    // Uses the parts sheet as working space, so a picture loaded by partsload has to be loaded
    // again before the next ptset.
    Surface& picture = engine.scene.parts;
    if (engine.pictures.Load(name, picture)) {
        CopyRect(picture, 0, 0, engine.display.Canvas(), x, y, picture.Width(), picture.Height());
        engine.display.PresentAll();
    }
    // The old value is put back afterwards, so a busy state set by a caller survives this command.
    const bool wasBusy = engine.shell.engineBusy;
    engine.shell.engineBusy = true;
    const std::uint64_t end = start + static_cast<std::uint64_t>(std::max(milliseconds, 0));
    const std::uint64_t now = engine.NowMs();
    // The comparison comes first because the times are unsigned: subtracting a later now would
    // wrap to a huge wait.
    if (now < end) engine.WaitPumping(static_cast<std::uint32_t>(end - now));
    engine.shell.engineBusy = wasBusy;
    return kContinue;
}

int Fix(Engine& engine, const CommandCall&) {
    engine.scene.FixDisplayAsScene(engine.display.Visible());
    return kContinue;
}

int Wipeset(Engine& engine, const CommandCall& call) {
    const std::string_view args = call.args;
    std::size_t end = 0;
    // The cast matters for Shift-JIS names: where char is signed, bytes from 0x80 up would be
    // negative and end the name early.
    while (end < args.size() && static_cast<unsigned char>(args[end]) > ' ' && args[end] != ',')
        ++end;
    engine.scene.SetWipePattern(args.substr(0, end));
    return kStop;
}

}  // namespace varnok::commands
