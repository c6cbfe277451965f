/*
 * Turns the NUL-ended KEY:value lines of the configuration script into a GameConfig.
 * ParseGameConfig splits the lines and upper-cases each key, and LineParser looks the key up in
 * kKeys, where a binding names the member to set and, by its type, how the value is read. Unknown
 * keys are passed over, so members without a line keep their defaults. Bad numbers are reported
 * and read as 0, so parsing goes on to the end.
 */
#include "resources/format/GameConfig.hpp"

#include <cstring>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Decimal.hpp"
#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

using IntField = int GameConfig::*;
using TextField = std::string GameConfig::*;
// The length is part of the type, so a list of a new length needs its own alternative in Field and
// its own handler in Apply; without the handler the visit does not compile.
template <std::size_t N>
using IntListField = std::array<int, N> GameConfig::*;

struct DefaultNameField {
    int index;
};
// Names one number of one text layout: MOJI_MAX2_Y carries 1 and &L::rows, and so sets
// textLayouts[1].rows.
struct LayoutField {
    int layout;
    int GameConfig::TextLayout::*member;
};
// Holds the same as VolumePointField, yet must stay a type of its own, since the type picks the
// handler: VOLUME1 sets the single number defaultVolumes[0], while CFG_VOL1 fills the list
// configVolumes[0].
struct VolumeField {
    int index;
};
struct VolumePointField {
    int index;
};
// Carries no data, as the slot to fill comes from the value itself.
struct SpeakerNameField {};
struct PictureListField {};

using Field = std::variant<IntField, TextField, IntListField<2>, IntListField<4>, IntListField<10>,
                           DefaultNameField, LayoutField, VolumeField, VolumePointField,
                           SpeakerNameField, PictureListField>;

struct KeyBinding {
    std::string_view key;
    Field field;
};

using L = GameConfig::TextLayout;

// Keys must be written in upper case, because they are compared exactly with a key that has been
// upper-cased. The indexes count from 0 while the key names count from 1, so DEFAULT_NAME2 goes
// with 1.
const KeyBinding kKeys[] = {
    {"TITLE", &GameConfig::title},
    {"MAKER", &GameConfig::maker},
    {"MAKER_REG", &GameConfig::makerRegistryPath},
    {"GAME_ID", &GameConfig::gameId},
    {"DEFAULT_NAME", DefaultNameField{0}},
    {"DEFAULT_NAME2", DefaultNameField{1}},
    {"DEFAULT_NAME3", DefaultNameField{2}},
    {"DEFAULT_NAME4", DefaultNameField{3}},
    {"TXW_OFS_X", &GameConfig::textWindowX},
    {"TXW_OFS_Y", &GameConfig::textWindowY},
    {"TXW_SIZE_X", &GameConfig::textWindowWidth},
    {"TXW_SIZE_Y", &GameConfig::textWindowHeight},
    {"TXW_COLOR_R", &GameConfig::textWindowRed},
    {"TXW_COLOR_G", &GameConfig::textWindowGreen},
    {"TXW_COLOR_B", &GameConfig::textWindowBlue},
    {"TXW_ALPHA", &GameConfig::textWindowAlpha},
    {"TXW_ALPHA2", &GameConfig::textWindowAlpha2},
    {"FONT_NAME", &GameConfig::fontName},
    {"FONT_SIZE", &GameConfig::fontSize},
    {"CLICK_WAIT_OFS_X", &GameConfig::clickWaitX},
    {"CLICK_WAIT_OFS_Y", &GameConfig::clickWaitY},
    {"CLICK_WAIT_SIZE_X", &GameConfig::clickWaitWidth},
    {"CLICK_WAIT_SIZE_Y", &GameConfig::clickWaitHeight},
    {"CLICK_WAIT_PAT", &GameConfig::clickWaitFrames},
    {"CLICK_WAIT_TIMING", &GameConfig::clickWaitTiming},
    {"NP_OFS_X", &GameConfig::namePlateX},
    {"NP_OFS_Y", &GameConfig::namePlateY},
    {"NP_SZ_X", &GameConfig::namePlateWidth},
    {"NP_SZ_Y", &GameConfig::namePlateHeight},
    {"TX_OFS_X", LayoutField{0, &L::x}},
    {"TX_OFS_Y", LayoutField{0, &L::y}},
    {"TX_PITCH_X", LayoutField{0, &L::pitchX}},
    {"TX_PITCH_Y", LayoutField{0, &L::pitchY}},
    {"MOJI_MAX_X", LayoutField{0, &L::columns}},
    {"MOJI_MAX_Y", LayoutField{0, &L::rows}},
    {"TX2_OFS_X", LayoutField{1, &L::x}},
    {"TX2_OFS_Y", LayoutField{1, &L::y}},
    {"TX2_PITCH_X", LayoutField{1, &L::pitchX}},
    {"TX2_PITCH_Y", LayoutField{1, &L::pitchY}},
    {"MOJI_MAX2_X", LayoutField{1, &L::columns}},
    {"MOJI_MAX2_Y", LayoutField{1, &L::rows}},
    {"VKD_GRA", &GameConfig::cdPictures},
    {"VKD_GJP", &GameConfig::cdJpegPictures},
    {"VKD_WAV", &GameConfig::cdVoices},
    {"VKD_OGG", &GameConfig::cdOggVoices},
    {"VKD_SE", &GameConfig::cdSoundEffects},
    {"VKD_ANIM", &GameConfig::cdAnimations},
    {"VKD_GDT", &GameConfig::cdGdt},
    {"VOLUME1", VolumeField{0}},
    {"VOLUME2", VolumeField{1}},
    {"VOLUME3", VolumeField{2}},
    {"VOLUME4", VolumeField{3}},
    {"TACHI_TYPE", &GameConfig::spriteType},
    {"TACHI_DEFAULT", &GameConfig::spriteCentres},
    {"NAME", SpeakerNameField{}},
    {"CFG_GRA", PictureListField{}},
    {"CFG_WM_WIN", &GameConfig::configWindowed},
    {"CFG_WM_FULL", &GameConfig::configFullScreen},
    {"CFG_GM_NORMAL", &GameConfig::configGraphicsNormal},
    {"CFG_GM_FAST", &GameConfig::configGraphicsFast},
    {"CFG_TM_NORMAL", &GameConfig::configTextNormal},
    {"CFG_TM_FAST", &GameConfig::configTextFast},
    {"CFG_MS_STOP", &GameConfig::configMusicStop},
    {"CFG_MS_NONE", &GameConfig::configMusicNone},
    {"CFG_CLOSE", &GameConfig::configClose},
    {"CFG_DETAIL", &GameConfig::configDetail},
    {"CFG_VOL_BAR", &GameConfig::configVolumeBar},
    {"CFG_VOL_KNOB", &GameConfig::configVolumeKnob},
    {"CFG_VOL1", VolumePointField{0}},
    {"CFG_VOL2", VolumePointField{1}},
    {"CFG_VOL3", VolumePointField{2}},
    {"CFG_VOL4", VolumePointField{3}},
    {"CFG_VOL_DEFAULT", &GameConfig::configVolumeDefault},
    {"CFG_VOL_CVTEST", &GameConfig::configVoiceTest},
};

// Merges several lambdas into one object whose call operator is overloaded, so that std::visit
// picks the lambda by the type of the alternative.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets the compiler deduce the lambda types from the braces in Apply, as they cannot be written
// out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Item i of a comma-separated value: the text between the i-th and the
// (i+1)-th comma, empty when there are fewer commas.
std::string_view ListItem(std::string_view value, int index) {
    // For "10,,30" the items are "10", an empty one and "30", and item 3 is empty again. A comma
    // byte cannot be the second half of a Shift-JIS character, so a plain search does not split
    // one.
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    const std::size_t end = value.find(',', start);
    return value.substr(start,
                        end == std::string_view::npos ? std::string_view::npos : end - start);
}

class LineParser {
  public:
    // Both references are kept, so the config and the diagnostics must outlive the parser.
    LineParser(GameConfig& config, Diagnostics& diagnostics)
        : config_(config), diagnostics_(diagnostics) {}

    // When a key occurs twice the later line wins. For a list it replaces the whole list, items it
    // leaves out becoming 0.
    void Apply(std::string_view key, std::string_view value) {
        for (const auto& binding : kKeys) {
            if (binding.key != key) continue;
            // A view of the caller's string, kept for the warnings in Integer. It may be used only
            // while Apply runs, since the caller passes a temporary.
            key_ = key;
            std::visit(
                Overloaded{
                    [&](IntField f) { config_.*f = Integer(value); },
                    [&](TextField f) { config_.*f = std::string(value); },
                    [&](IntListField<2> f) { FillList(config_.*f, value); },
                    [&](IntListField<4> f) { FillList(config_.*f, value); },
                    [&](IntListField<10> f) { FillList(config_.*f, value); },
                    [&](DefaultNameField f) { config_.defaultNames[f.index] = std::string(value); },
                    [&](LayoutField f) {
                        config_.textLayouts[f.layout].*(f.member) = Integer(value);
                    },
                    [&](VolumeField f) { config_.defaultVolumes[f.index] = Integer(value); },
                    [&](VolumePointField f) { FillList(config_.configVolumes[f.index], value); },
                    [&](SpeakerNameField) { SpeakerNameEntry(value); },
                    [&](PictureListField) {
                        // A missing item gives an empty string, which replaces whatever was there.
                        for (int i = 0; i < 2; ++i)
                            config_.configPictures[i] = std::string(ListItem(value, i));
                    },
                },
                binding.field);
            return;
        }
    }

  private:
    // `text` may be a single list item, so the warning quotes that item and not the whole value.
    int Integer(std::string_view text) {
        if (auto value = ParseDecimal(text)) return *value;
        diagnostics_.Warning("_config: " + std::string(key_) + ": \"" + sjis::ToUtf8(text) +
                             "\" is not a number; using 0");
        return 0;
    }

    // Empty or missing list items read as 0 without complaint.
    int ListInteger(std::string_view item) { return item.empty() ? 0 : Integer(item); }

    template <std::size_t N>
    void FillList(std::array<int, N>& list, std::string_view value) {
        // Exactly N items are read: with N = 4, "1,2" gives 1, 2, 0, 0, and a fifth item is
        // ignored.
        for (std::size_t i = 0; i < N; ++i)
            list[i] = ListInteger(ListItem(value, static_cast<int>(i)));
    }

    // Takes "number,text,colour": "3,Ann,F00" fills slot 3 with the text Ann and the colour
    // 0x0000F0. The text ends at its comma and so cannot contain one. An empty number reads as 0.
    void SpeakerNameEntry(std::string_view value) {
        const int number = ListInteger(ListItem(value, 0));
        // Checked before the number is used as an index; a rejected line leaves all the names as
        // they were.
        if (number < 0 || number >= kSpeakerNameCount) {
            diagnostics_.Warning("_config: NAME number " + std::to_string(number) +
                                 " is outside 0 to 59; ignored");
            return;
        }
        auto& name = config_.speakerNames[number];
        name.text = std::string(ListItem(value, 1));
        name.colour = ParseSpeakerColour(ListItem(value, 2));
        // Tells a slot set by the script from one left alone, even when its text is empty.
        name.defined = true;
    }

    GameConfig& config_;
    Diagnostics& diagnostics_;
    std::string_view key_;
};

// One digit gives a channel in steps of 16: 8 is 128 and F is 240. G is there to reach the full
// 255. Lower-case letters would give 0, so the caller upper-cases first.
int ColourChannel(char c) {
    if (c >= '0' && c <= '9') return (c - '0') * 16;
    if (c >= 'A' && c <= 'F') return (c - 'A' + 10) * 16;
    if (c == 'G') return 255;
    return 0;
}

}  // namespace

// The first character goes into the lowest byte: "G80" gives 255, 128 and 0, and so 0x0080FF.
// Characters after the third are ignored.
std::uint32_t ParseSpeakerColour(std::string_view item) {
    // No colour means white, whereas a short one such as "8" leaves its missing channels at 0.
    if (item.empty()) return 0xFFFFFF;
    const std::string upper = sjis::UpperCase(item);
    int channels[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < upper.size(); ++i)
        channels[i] = ColourChannel(upper[i]);
    return static_cast<std::uint32_t>(channels[0]) |
           (static_cast<std::uint32_t>(channels[1]) << 8) |
           (static_cast<std::uint32_t>(channels[2]) << 16);
}

GameConfig ParseGameConfig(std::span<const std::uint8_t> script, Diagnostics& diagnostics) {
    GameConfig config;
    LineParser parser(config, diagnostics);
    const char* text = reinterpret_cast<const char*>(script.data());
    std::size_t position = 0;
    while (position < script.size()) {
        // Bounded by the bytes that are left, so a last line without a NUL ends with the script
        // and is still read.
        const void* nul = std::memchr(text + position, 0, script.size() - position);
        const std::size_t end =
            nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : script.size();
        const std::string_view line(text + position, end - position);
        // May step one past the size after such a last line, which ends the loop.
        position = end + 1;
        // Matched exactly, in upper case and without spaces; nothing after it is read.
        if (line == "END") break;
        if (line.empty() || line.front() == ';' || line.front() == '*') continue;
        // Only the first colon divides, so "FONT_NAME:A:B" has the value "A:B". Nothing is
        // trimmed: a space before the colon belongs to the key, which then matches no binding.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        parser.Apply(sjis::UpperCase(line.substr(0, colon)), line.substr(colon + 1));
    }
    return config;
}

}  // namespace varnok
