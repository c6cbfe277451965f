/*
 * Turns the bytes of a save slot into a SlotFile and back. ParseSlotFile checks the total size,
 * then walks the blocks through SlotReader; SerializeSlotFile walks them in the same order through
 * SlotWriter. The header, names and page history have a read and a write helper each, while the
 * state integers share one visitor. No block carries a tag or a length, so a field added, resized
 * or moved on one side alone shifts what follows it.
 */
#include "save/format/SlotFile.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ByteReader.hpp"
#include "core/ByteWriter.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

constexpr std::size_t kTitleBytes = 63;
constexpr std::size_t kCommentBytes = 30;

// Names a field for an error: "strings" with index 3 gives "strings[3]", and a negative index
// leaves the name bare.
std::string FieldName(std::string_view field, int index) {
    std::string name(field);
    if (index >= 0) name += "[" + std::to_string(index) + "]";
    return name;
}

// Reads the blocks in file order. The first text field without its NUL stops
// the reading with a reason; the rest reads as zero and is thrown away.
class SlotReader {
  public:
    explicit SlotReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    bool Failed() const { return !error_.empty() || in_.Failed(); }
    const std::string& Error() const { return error_; }

    std::int32_t Int() { return in_.I32(); }
    template <std::size_t N>
    void Ints(std::array<std::int32_t, N>& values) {
        for (std::int32_t& value : values)
            value = in_.I32();
    }
    template <typename Byte, std::size_t N>
    void Raw(std::array<Byte, N>& bytes) {
        static_assert(sizeof(Byte) == 1);
        const auto field = in_.Bytes(N);
        // Copies only when all N bytes came back, so that memcpy does not read past a short span;
        // the array then keeps what it held.
        if (field.size() == N) std::memcpy(bytes.data(), field.data(), N);
    }
    void Plane(PagePlane& plane) {
        for (auto& row : plane)
            Raw(row);
    }
    template <std::size_t N>
    void Text(FixedText<N>& text, std::string_view field, int index = -1) {
        // Taken before the read, so that the message gives the start of the field: header.detail
        // follows 19 + 2 bytes and would be reported as 75 bytes at offset 21.
        const std::size_t offset = in_.Position();
        Raw(text.Bytes());
        // Keeps the first reason: a later field without its NUL does not replace it.
        if (!error_.empty() || in_.Failed()) return;
        if (std::memchr(text.Bytes().data(), 0, N) == nullptr) {
            error_ = FieldName(field, index) + " (" + std::to_string(N) + " bytes at offset " +
                     std::to_string(offset) + ") has no terminating NUL";
            text.Clear();
        }
    }

  private:
    ByteReader in_;
    std::string error_;
};

class SlotWriter {
  public:
    SlotWriter() { out_.Data().reserve(kSlotFileSize); }

    void Int(std::int32_t value) { out_.I32(value); }
    template <std::size_t N>
    void Ints(const std::array<std::int32_t, N>& values) {
        for (const std::int32_t value : values)
            out_.I32(value);
    }
    template <typename Byte, std::size_t N>
    void Raw(const std::array<Byte, N>& bytes) {
        static_assert(sizeof(Byte) == 1);
        out_.Bytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), N});
    }
    void Plane(const PagePlane& plane) {
        for (const auto& row : plane)
            Raw(row);
    }
    template <std::size_t N>
    void Text(const FixedText<N>& text) {
        Raw(text.Bytes());
    }
    std::vector<std::uint8_t> Take() { return std::move(out_.Data()); }

  private:
    ByteWriter out_;
};

// 19 + 2 + 75 + 32 bytes make the 128 of the header. Date and separator hold no NUL and go through
// Raw, because Text would refuse them.
void ReadHeader(SlotReader& in, SlotHeader& header) {
    in.Raw(header.date);
    in.Raw(header.separator);
    in.Text(header.detail, "header.detail");
    in.Text(header.comment, "header.comment");
}

void WriteHeader(SlotWriter& out, const SlotHeader& header) {
    out.Raw(header.date);
    out.Raw(header.separator);
    out.Text(header.detail);
    out.Text(header.comment);
}

// The state record's fields in file order, for reading and writing alike.
template <typename State, typename Visit>
void EachStateField(State& s, Visit&& visit) {
    // A field's place in this function is its place in the file. When writing, State is deduced as
    // const and the list below becomes one of pointers to const integers. 1 + 9 + 23 + 31 visits
    // give the 64 integers.
    visit(s.callDepth);
    for (auto& position : s.returnPositions)
        visit(position);
    for (auto* field : {&s.textWindowShown,
                        &s.waitTicks,
                        &s.charDelay,
                        &s.waitKind,
                        &s.screenMode,
                        &s.deferPresent,
                        &s.reservedFlag,
                        &s.column,
                        &s.row,
                        &s.wide,
                        &s.colourNumber,
                        &s.backlogLine,
                        &s.backlogPosition,
                        &s.interpreterEnabled,
                        &s.fetchNextLine,
                        &s.linePosition,
                        &s.resumePosition,
                        &s.scriptSize,
                        &s.positionInLine,
                        &s.fullScreenText,
                        &s.pageHistoryCount,
                        &s.unused31,
                        &s.pageBlank})
        visit(*field);
    for (auto& value : s.unused33)
        visit(value);
}

void ReadNames(SlotReader& in, SlotNames& names) {
    for (int i = 0; i < kSlotCallFrames; ++i)
        in.Text(names.returnScripts[static_cast<std::size_t>(i)], "names.returnScripts", i);
    in.Text(names.runningScript, "names.runningScript");
    in.Text(names.loadedScript, "names.loadedScript");
    in.Text(names.background, "names.background");
    in.Text(names.spriteSet, "names.spriteSet");
    in.Text(names.wipePicture, "names.wipePicture");
    in.Text(names.recollectionReturn, "names.recollectionReturn");
    in.Text(names.loopingEffect, "names.loopingEffect");
    in.Text(names.lastVoice, "names.lastVoice");
    // Read raw because a name that fills the 20 bytes has no NUL, which Text would report as an
    // error.
    in.Raw(names.speaker);
    in.Raw(names.unused);
}

void WriteNames(SlotWriter& out, const SlotNames& names) {
    for (const SlotName& name : names.returnScripts)
        out.Text(name);
    out.Text(names.runningScript);
    out.Text(names.loadedScript);
    out.Text(names.background);
    out.Text(names.spriteSet);
    out.Text(names.wipePicture);
    out.Text(names.recollectionReturn);
    out.Text(names.loopingEffect);
    out.Text(names.lastVoice);
    out.Raw(names.speaker);
    out.Raw(names.unused);
}

// The file keeps the page history as parallel blocks, one field of all 50
// records after another.
void ReadPageHistory(SlotReader& in, std::array<SlotPageRecord, kSlotPageRecords>& records) {
    // Each loop finishes one field for the 50 records before the next begins: 100000 bytes of
    // pages, then 200 of filters, then 2000 of sprite X values. Joining the loops would read
    // record by record and mix the blocks up.
    for (SlotPageRecord& r : records)
        in.Plane(r.page);
    for (SlotPageRecord& r : records)
        r.filter = in.Int();
    for (SlotPageRecord& r : records)
        in.Ints(r.spriteX);
    for (SlotPageRecord& r : records)
        in.Ints(r.spriteY);
    for (int i = 0; i < kSlotPageRecords; ++i)
        in.Text(records[static_cast<std::size_t>(i)].scene, "pageHistory.scene", i);
    for (int i = 0; i < kSlotPageRecords; ++i)
        in.Text(records[static_cast<std::size_t>(i)].voices, "pageHistory.voices", i);
    for (SlotPageRecord& r : records)
        r.fullScreen = in.Int();
}

void WritePageHistory(SlotWriter& out,
                      const std::array<SlotPageRecord, kSlotPageRecords>& records) {
    for (const SlotPageRecord& r : records)
        out.Plane(r.page);
    for (const SlotPageRecord& r : records)
        out.Int(r.filter);
    for (const SlotPageRecord& r : records)
        out.Ints(r.spriteX);
    for (const SlotPageRecord& r : records)
        out.Ints(r.spriteY);
    for (const SlotPageRecord& r : records)
        out.Text(r.scene);
    for (const SlotPageRecord& r : records)
        out.Text(r.voices);
    for (const SlotPageRecord& r : records)
        out.Int(r.fullScreen);
}

}  // namespace

SlotHeader MakeSlotHeader(const SaveTime& time, std::string_view title, bool onMapScreen,
                          std::string_view comment) {
    SlotHeader header;
    // The date takes exactly 19 characters as long as every part fits its
    // digits; a clock far off is clamped rather than allowed to push the
    // detail out of place.
    char date[20];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d %02d:%02d:%02d",
                  std::clamp(time.year, 0, 9999), std::clamp(time.month, 0, 99),
                  std::clamp(time.day, 0, 99), std::clamp(time.hour, 0, 99),
                  std::clamp(time.minute, 0, 99), std::clamp(time.second, 0, 99));
    std::memcpy(header.date.data(), date, header.date.size());
    header.separator = {' ', ' '};
    // The title is cut before the suffix goes on, so a long title cannot push "(Map)" out: 63 + 5
    // bytes make 68, which fits the 75-byte field with its NUL.
    std::string detail(sjis::CutToFit(title, kTitleBytes));
    if (onMapScreen) detail += "(Map)";
    header.detail.Assign(detail);
    header.comment.Assign(sjis::CutToFit(comment, kCommentBytes));
    return header;
}

// The search for the NUL is bounded by the field, since a full name has none to stop at.
std::string_view SlotNames::Speaker() const {
    return {speaker.data(), strnlen(speaker.data(), speaker.size())};
}

void SlotNames::SetSpeaker(std::string_view name) {
    const std::string_view fitted = sjis::CutToFit(name, speaker.size());
    // Clears the whole field first, so that a shorter name leaves no tail of the old one behind
    // it. For the same reason `name` must not be a view of this field, such as Speaker() returns.
    speaker.fill(0);
    std::memcpy(speaker.data(), fitted.data(), fitted.size());
}

std::string_view SlotFile::BacklogLine(int index) const {
    if (index < 0 || index >= kSlotBacklogLines) return {};
    const char* start = backlog.data() + static_cast<std::size_t>(index) * kSlotBacklogLineBytes;
    return {start, strnlen(start, kSlotBacklogLineBytes)};
}

std::optional<SlotFile> ParseSlotFile(std::span<const std::uint8_t> bytes, std::string* error) {
    // `error` has to point to a string: a refusal writes to it without a test, and a success
    // leaves it alone.
    if (bytes.size() != kSlotFileSize) {
        *error = std::to_string(bytes.size()) + " bytes: a save slot file has " +
                 std::to_string(kSlotFileSize);
        return std::nullopt;
    }
    SlotReader in(bytes);
    SlotFile slot;
    ReadHeader(in, slot.header);
    in.Raw(slot.fFlags);
    in.Raw(slot.reserved);
    in.Ints(slot.values);
    in.Ints(slot.systemValues);
    in.Raw(slot.readMarks);
    in.Raw(slot.tFlags);
    EachStateField(slot.state, [&in](std::int32_t& value) { value = in.Int(); });
    // Read raw, since a backlog line may fill its 70 bytes without a NUL; BacklogLine copes with
    // that.
    in.Raw(slot.backlog);
    in.Text(slot.currentLine, "currentLine");
    ReadNames(in, slot.names);
    for (int i = 0; i < kSlotStringSlots; ++i)
        in.Text(slot.strings[static_cast<std::size_t>(i)], "strings", i);
    in.Plane(slot.pageCharacters);
    in.Plane(slot.pageColours);
    ReadPageHistory(in, slot.pageHistory);
    in.Raw(slot.thumbnail);
    // One test after the last block is enough, because a failure met on the way stays recorded. An
    // empty Error() here means that the reader itself failed; the size test above prevents running
    // out of bytes as long as the block sizes add up to kSlotFileSize.
    if (in.Failed()) {
        *error = in.Error().empty() ? "the blocks do not fill the file" : in.Error();
        return std::nullopt;
    }
    return slot;
}

// Has to name the blocks in the order ParseSlotFile reads them. The length follows from the types
// alone, so an empty slot takes as many bytes as a full one.
std::vector<std::uint8_t> SerializeSlotFile(const SlotFile& slot) {
    SlotWriter out;
    WriteHeader(out, slot.header);
    out.Raw(slot.fFlags);
    out.Raw(slot.reserved);
    out.Ints(slot.values);
    out.Ints(slot.systemValues);
    out.Raw(slot.readMarks);
    out.Raw(slot.tFlags);
    EachStateField(slot.state, [&out](const std::int32_t& value) { out.Int(value); });
    out.Raw(slot.backlog);
    out.Text(slot.currentLine);
    WriteNames(out, slot.names);
    for (const auto& text : slot.strings)
        out.Text(text);
    out.Plane(slot.pageCharacters);
    out.Plane(slot.pageColours);
    WritePageHistory(out, slot.pageHistory);
    out.Raw(slot.thumbnail);
    return out.Take();
}

}  // namespace varnok
