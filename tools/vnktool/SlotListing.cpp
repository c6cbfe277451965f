/*
 * Writes a save slot as text, mostly one "key: value" line per field, in a fixed order set by
 * PrintSlotFile. The small helpers turn a span of numbers or bytes into a string, and the Print
 * functions add the keys and write to the stream. Empty parts are shortened, but entries keep
 * their own index, so gaps in the numbering show what was left out. The slot is only read, and the
 * stream's state is not tested here.
 */
#include <string>
#include <vector>

#include "vnktool/SaveListing.hpp"

namespace varnok::vnktool {

namespace {

// Pads on the left with zeros: 7 gives "07", or "007" with width 3, and a longer number is kept
// whole. The sizes are compared before subtracting because the unsigned difference would wrap.
std::string Index(int i, int width = 2) {
    std::string digits = std::to_string(i);
    return std::string(digits.size() < static_cast<std::size_t>(width)
                           ? static_cast<std::size_t>(width) - digits.size()
                           : 0,
                       '0') +
           digits;
}

// The text is still empty only before the first value, so the blank goes between values and not in
// front. An empty span gives an empty string.
std::string Numbers(std::span<const std::int32_t> values) {
    std::string text;
    for (const std::int32_t value : values) {
        if (!text.empty()) text += ' ';
        text += std::to_string(value);
    }
    return text;
}

// Also true for an empty span.
bool AllZero(std::span<const std::int32_t> values) {
    for (const std::int32_t value : values)
        if (value != 0) return false;
    return true;
}

// The non-zero values of a bank as "V017=-3".
std::string NonZero(std::span<const std::int32_t> values, char bank) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == 0) continue;
        if (!text.empty()) text += ' ';
        // Index returns a std::string, so adding the char bank joins text and is not arithmetic on
        // a character code. The index is the position in the bank, unaffected by the zeros
        // skipped.
        text += bank + Index(static_cast<int>(i), 3) + "=" + std::to_string(values[i]);
    }
    // Says "none" so that an all-zero bank still has a visible value after its key.
    return text.empty() ? "none" : text;
}

// A page row as text: the columns an indentation skipped (zero bytes) show as
// spaces, and the zero bytes at the end are left out.
std::string RowText(std::span<const std::uint8_t> row) {
    // The end is trimmed before zeros turn into blanks; otherwise each row would be filled up to
    // its full width. The bytes 00 41 00 42 00 00 become " A B". Real spaces (0x20) at the end are
    // not zero and stay.
    std::size_t end = row.size();
    while (end > 0 && row[end - 1] == 0)
        --end;
    std::string bytes;
    for (std::size_t i = 0; i < end; ++i)
        bytes.push_back(row[i] == 0 ? ' ' : static_cast<char>(row[i]));
    return Text(bytes);
}

// A colour row as one hex digit per byte ("*" for a value above 15), the
// zeros at the end left out.
std::string ColourRow(std::span<const std::uint8_t> row) {
    std::size_t end = row.size();
    while (end > 0 && row[end - 1] == 0)
        --end;
    std::string text;
    // The test against 16 also keeps the index inside the digit string. The bytes 00 0F 10 00 give
    // "0f*".
    for (std::size_t i = 0; i < end; ++i)
        text.push_back(row[i] < 16 ? "0123456789abcdef"[row[i]] : '*');
    return text;
}

// Looks at the raw bytes, so a plane holding only spaces (0x20) is not empty.
bool EmptyPlane(const PagePlane& plane) {
    for (const auto& row : plane)
        for (const std::uint8_t b : row)
            if (b != 0) return false;
    return true;
}

// With skipEmptyRows the rows left out can be told from the row numbers in the keys that remain.
void PrintPlane(std::ostream& out, const std::string& key, const PagePlane& plane,
                bool skipEmptyRows) {
    for (int r = 0; r < kSlotPageRows; ++r) {
        const auto& row = plane[static_cast<std::size_t>(r)];
        const std::string text = RowText(row);
        if (skipEmptyRows && text.empty()) continue;
        out << key << "[" << Index(r) << "]: " << text << "\n";
    }
}

void PrintHeader(std::ostream& out, const SlotHeader& header) {
    out << "header.date: " << Text({header.date.data(), header.date.size()}) << "\n";
    // The quotes show where the value begins and ends, even if it is made of blanks.
    out << "header.separator: \"" << Text({header.separator.data(), header.separator.size()})
        << "\"\n";
    out << "header.detail: " << Text(header.detail.View()) << "\n";
    out << "header.comment: " << Text(header.comment.View()) << "\n";
}

void PrintState(std::ostream& out, const SlotState& s) {
    // Serves the single numbers of the state; the two arrays, returnPositions and unused33, are
    // written directly below.
    const auto line = [&out](std::string_view name, std::int32_t value) {
        out << "state." << name << ": " << value << "\n";
    };
    line("callDepth", s.callDepth);
    out << "state.returnPositions: " << Numbers(s.returnPositions) << "\n";
    line("textWindowShown", s.textWindowShown);
    line("waitTicks", s.waitTicks);
    line("charDelay", s.charDelay);
    line("waitKind", s.waitKind);
    line("screenMode", s.screenMode);
    line("deferPresent", s.deferPresent);
    line("reservedFlag", s.reservedFlag);
    line("column", s.column);
    line("row", s.row);
    line("wide", s.wide);
    line("colourNumber", s.colourNumber);
    line("backlogLine", s.backlogLine);
    line("backlogPosition", s.backlogPosition);
    line("interpreterEnabled", s.interpreterEnabled);
    line("fetchNextLine", s.fetchNextLine);
    line("linePosition", s.linePosition);
    line("resumePosition", s.resumePosition);
    line("scriptSize", s.scriptSize);
    line("positionInLine", s.positionInLine);
    line("fullScreenText", s.fullScreenText);
    line("pageHistoryCount", s.pageHistoryCount);
    line("unused31", s.unused31);
    line("pageBlank", s.pageBlank);
    // Shortened to "zero" only if every element is zero; a single other value brings out the whole
    // array.
    out << "state.unused33: " << (AllZero(s.unused33) ? "zero" : Numbers(s.unused33)) << "\n";
}

void PrintNames(std::ostream& out, const SlotNames& n) {
    for (int i = 0; i < kSlotCallFrames; ++i)
        out << "names.returnScripts[" << i
            << "]: " << Text(n.returnScripts[static_cast<std::size_t>(i)].View()) << "\n";
    out << "names.runningScript: " << Text(n.runningScript.View()) << "\n";
    out << "names.loadedScript: " << Text(n.loadedScript.View()) << "\n";
    out << "names.background: " << Text(n.background.View()) << "\n";
    out << "names.spriteSet: " << Text(n.spriteSet.View()) << "\n";
    out << "names.wipePicture: " << Text(n.wipePicture.View()) << "\n";
    out << "names.recollectionReturn: " << Text(n.recollectionReturn.View()) << "\n";
    out << "names.loopingEffect: " << Text(n.loopingEffect.View()) << "\n";
    out << "names.lastVoice: " << Text(n.lastVoice.View()) << "\n";
    // The speaker comes from a method of the names block, unlike its neighbours, which are read
    // through View().
    out << "names.speaker: " << Text(n.Speaker()) << "\n";
    out << "names.unused: " << SpareBytes(n.unused) << "\n";
}

void PrintBacklog(std::ostream& out, const SlotFile& slot) {
    // Counts the lines written, so that "backlog: empty" appears only when there were none. The
    // printed index is the place in the slot, not a running number.
    int shown = 0;
    for (int i = 0; i < kSlotBacklogLines; ++i) {
        const std::string_view line = slot.BacklogLine(i);
        if (line.empty()) continue;
        out << "backlog[" << Index(i, 3) << "]: " << Text(line) << "\n";
        ++shown;
    }
    if (shown == 0) out << "backlog: empty\n";
}

void PrintPageRecord(std::ostream& out, int index, const SlotPageRecord& r) {
    const std::string key = "pageHistory[" + Index(index) + "]";
    // Tests every field that is printed below. A field added to the output has to be added here
    // too, or a record in which only that field is set would be listed as empty.
    const bool empty = EmptyPlane(r.page) && r.filter == 0 && r.scene.Empty() && r.voices.Empty() &&
                       r.fullScreen == 0 && AllZero(r.spriteX) && AllZero(r.spriteY);
    if (empty) {
        out << key << ": empty\n";
        return;
    }
    out << key << ".scene: " << Text(r.scene.View()) << "\n";
    out << key << ".filter: " << r.filter << "\n";
    out << key << ".fullScreen: " << r.fullScreen << "\n";
    out << key << ".spriteX: " << Numbers(r.spriteX) << "\n";
    out << key << ".spriteY: " << Numbers(r.spriteY) << "\n";
    out << key << ".voices: " << Text(r.voices.View()) << "\n";
    // History pages leave out their blank rows, which keeps the many records short.
    PrintPlane(out, key + ".page", r.page, true);
}

}  // namespace

void PrintSlotFile(const SlotFile& slot, std::ostream& out) {
    out << "file: save slot\n";
    PrintHeader(out, slot.header);
    out << "fFlags: " << SetBits(slot.fFlags) << "\n";
    out << "reserved: " << SpareBytes(slot.reserved) << "\n";
    // The bank letter tells the two lists apart: position 17 is V017 in one and S017 in the other.
    out << "values: " << NonZero(slot.values, 'V') << "\n";
    out << "systemValues: " << NonZero(slot.systemValues, 'S') << "\n";
    out << "readMarks: " << SetBits(slot.readMarks) << "\n";
    out << "tFlags: " << SetBits(slot.tFlags) << "\n";
    PrintState(out, slot.state);
    PrintBacklog(out, slot);
    out << "currentLine: " << Text(slot.currentLine.View()) << "\n";
    PrintNames(out, slot.names);
    for (int i = 0; i < kSlotStringSlots; ++i)
        out << "strings[" << i << "]: " << Text(slot.strings[static_cast<std::size_t>(i)].View())
            << "\n";
    // The current page prints all its rows, blank ones too, so each has a pageColours line with
    // the same index below.
    PrintPlane(out, "page", slot.pageCharacters, false);
    for (int r = 0; r < kSlotPageRows; ++r)
        out << "pageColours[" << Index(r)
            << "]: " << ColourRow(slot.pageColours[static_cast<std::size_t>(r)]) << "\n";
    for (int i = 0; i < kSlotPageRecords; ++i)
        PrintPageRecord(out, i, slot.pageHistory[static_cast<std::size_t>(i)]);
    // Gives only the fixed dimensions; the picture data itself is not listed.
    out << "thumbnail: " << kThumbnailWidth << " x " << kThumbnailHeight << "\n";
}

}  // namespace varnok::vnktool
