#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FixedText.hpp"

namespace varnok {

// A save slot file ("save\save%02d.dat"): a flat little-endian record of
// fixed size whose blocks are copies of the engine's arrays. Text fields hold
// zero-terminated Shift-JIS; what follows the NUL in a field is kept as read,
// so that a file read and written again keeps every byte.
constexpr std::size_t kSlotFileSize = 220738;

constexpr int kSlotCallFrames = 9;
constexpr int kSlotValueCount = 1000;       // V000-V999
constexpr int kSlotSystemValueCount = 200;  // S000-S199
constexpr int kSlotStringSlots = 10;
constexpr int kSlotPageRows = 20;
constexpr int kSlotPageColumns = 100;
constexpr int kSlotBacklogLines = 200;
constexpr int kSlotBacklogLineBytes = 70;
constexpr int kSlotPageRecords = 50;
constexpr int kSlotPageSprites = 10;
constexpr int kThumbnailWidth = 160;
constexpr int kThumbnailHeight = 120;
constexpr std::size_t kSlotLineSize = 2048;
constexpr std::size_t kSlotNameSize = 30;
constexpr std::size_t kSlotSpeakerBytes = 20;

using SlotName = FixedText<kSlotNameSize>;
using PagePlane = std::array<std::array<std::uint8_t, kSlotPageColumns>, kSlotPageRows>;

// The date and time as the header shows it.
struct SaveTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The first 128 bytes, read only by the slot list: "%04d/%02d/%02d
// %02d:%02d:%02d  %s" with the detail fills bytes 0 to 95 and the comment
// follows at 96.
struct SlotHeader {
    std::array<char, 19> date{};      // "YYYY/MM/DD hh:mm:ss", no NUL
    std::array<char, 2> separator{};  // two spaces
    FixedText<75> detail;             // the last title, "(Map)" on the map screen
    FixedText<32> comment;            // at most 30 bytes as the dialog takes it
};

// The header as a save writes it. The title is cut to 63 bytes and the
// comment to 30, both at a character boundary.
SlotHeader MakeSlotHeader(const SaveTime& time, std::string_view title, bool onMapScreen,
                          std::string_view comment);

// The 64 integers of interpreter and message state, in file order.
struct SlotState {
    std::int32_t callDepth = 0;
    std::array<std::int32_t, kSlotCallFrames> returnPositions{};
    std::int32_t textWindowShown = 0;
    std::int32_t waitTicks = 0;
    std::int32_t charDelay = 0;
    std::int32_t waitKind = 0;
    std::int32_t screenMode = 0;  // 0 when saved on the map screen (4)
    std::int32_t deferPresent = 0;
    std::int32_t reservedFlag = 0;  // kept and given back, no other use
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t wide = 0;
    std::int32_t colourNumber = 0;
    std::int32_t backlogLine = 0;
    std::int32_t backlogPosition = 0;
    std::int32_t interpreterEnabled = 0;
    std::int32_t fetchNextLine = 0;
    std::int32_t linePosition = 0;    // start of the current line in the script
    std::int32_t resumePosition = 0;  // where the interpreter goes on after a load
    std::int32_t scriptSize = 0;
    std::int32_t positionInLine = 0;  // next byte of the current line to type
    std::int32_t fullScreenText = 0;
    std::int32_t pageHistoryCount = 0;
    std::int32_t unused31 = 0;
    std::int32_t pageBlank = 0;
    std::array<std::int32_t, 31> unused33{};  // integers 33 to 63
};
static_assert(sizeof(SlotState) == 64 * sizeof(std::int32_t));

// The names block: scripts, scene and sound names.
struct SlotNames {
    std::array<SlotName, kSlotCallFrames> returnScripts;
    SlotName runningScript;  // as recorded by chain and call
    SlotName loadedScript;   // loaded again on restore
    SlotName background;
    FixedText<60> spriteSet;
    SlotName wipePicture;
    SlotName recollectionReturn;
    SlotName loopingEffect;
    SlotName lastVoice;
    // The first 20 bytes of the speaker's name: a longer name fills the field
    // without a NUL.
    std::array<char, kSlotSpeakerBytes> speaker{};
    std::array<std::uint8_t, 464> unused{};

    std::string_view Speaker() const;
    // Stores the first 20 bytes of `name`, cut at a character boundary.
    void SetSpeaker(std::string_view name);
};

// One page of the page history, gathered from the file's parallel blocks.
struct SlotPageRecord {
    PagePlane page{};
    std::int32_t filter = 0;  // S023 of the page
    std::array<std::int32_t, kSlotPageSprites> spriteX{};
    std::array<std::int32_t, kSlotPageSprites> spriteY{};
    FixedText<128> scene;   // background name, ",", sprite-set description
    FixedText<256> voices;  // names each followed by a space
    std::int32_t fullScreen = 0;
};

struct SlotFile {
    SlotHeader header;
    std::array<std::uint8_t, 128> fFlags{};
    std::array<std::uint8_t, 1024> reserved{};
    std::array<std::int32_t, kSlotValueCount> values{};
    std::array<std::int32_t, kSlotSystemValueCount> systemValues{};
    std::array<std::uint8_t, 10240> readMarks{};
    std::array<std::uint8_t, 1250> tFlags{};
    SlotState state;
    // 200 lines of 70 bytes, the first lines of the backlog buffer.
    std::array<char, kSlotBacklogLines * kSlotBacklogLineBytes> backlog{};
    FixedText<kSlotLineSize> currentLine;
    SlotNames names;
    std::array<FixedText<64>, kSlotStringSlots> strings;
    PagePlane pageCharacters{};
    PagePlane pageColours{};
    std::array<SlotPageRecord, kSlotPageRecords> pageHistory;
    // 160 x 120 pixels, rows top-down, blue, green, red.
    std::array<std::uint8_t, kThumbnailWidth * kThumbnailHeight * 3> thumbnail{};

    // Backlog line `index` up to its NUL (the whole field when it has none).
    std::string_view BacklogLine(int index) const;
};

// Reads a slot file. A file of any other size, or a text field without its
// NUL, is refused with the reason in `error`. Values are not judged here:
// ValidateSlotFile does that.
std::optional<SlotFile> ParseSlotFile(std::span<const std::uint8_t> bytes, std::string* error);

// Writes the slot file: always exactly kSlotFileSize bytes.
std::vector<std::uint8_t> SerializeSlotFile(const SlotFile& slot);

}  // namespace varnok
