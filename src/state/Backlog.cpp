/*
 * Keeps the text in fixed rows of one buffer, with the write position always inside the row being
 * written.
 */
#include "state/Backlog.hpp"

#include <algorithm>
#include <cstring>

#include "core/ShiftJis.hpp"

namespace varnok {

void Backlog::Clear() {
    text.fill(0);
    lineIndex_ = 0;
    writePosition_ = 0;
}

void Backlog::Append(std::string_view bytes) {
    const std::int32_t lineStart = lineIndex_ * kBacklogLineBytes;
    const std::size_t used = static_cast<std::size_t>(writePosition_ - lineStart);
    // One byte stays free for the NUL: with 60 bytes used, 9 more fit.
    const std::size_t room =
        kBacklogLineBytes - 1 - std::min<std::size_t>(used, kBacklogLineBytes - 1);
    const std::string_view fitted = sjis::CutToFit(bytes, room);
    std::memcpy(text.data() + writePosition_, fitted.data(), fitted.size());
    writePosition_ += static_cast<std::int32_t>(fitted.size());
}

void Backlog::EndLine() {
    text[static_cast<std::size_t>(writePosition_)] = 0;
    // From here on the line being written stays in row 200: rows 1 to 200 move down to 0 to 199.
    if (lineIndex_ >= kBacklogShownLines) {
        std::memmove(text.data(), text.data() + kBacklogLineBytes,
                     static_cast<std::size_t>(kBacklogShownLines) * kBacklogLineBytes);
        lineIndex_ = kBacklogShownLines;
    } else {
        lineIndex_ += 1;
    }
    writePosition_ = lineIndex_ * kBacklogLineBytes;
    // The move leaves the old text in row 200, and `Append` writes no NUL, so the row must be
    // zeroed.
    std::memset(text.data() + writePosition_, 0, kBacklogLineBytes);
}

std::string_view Backlog::Line(int index) const {
    if (index < 0 || index >= kBacklogBufferLines) return {};
    const char* start = text.data() + static_cast<std::size_t>(index) * kBacklogLineBytes;
    // The length is bounded because a row filled from a save may lack its NUL.
    return {start, strnlen(start, kBacklogLineBytes)};
}

void Backlog::Restore(std::int32_t lineIndex, std::int32_t writePosition) {
    // A damaged save must not point the writer outside the buffer.
    lineIndex_ = std::clamp(lineIndex, 0, kBacklogShownLines);
    const std::int32_t lineStart = lineIndex_ * kBacklogLineBytes;
    writePosition_ = std::clamp(writePosition, lineStart, lineStart + kBacklogLineBytes - 1);
}

}  // namespace varnok
