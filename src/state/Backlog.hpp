#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace varnok {

constexpr int kBacklogLineBytes = 70;  // 69 bytes of text and the NUL
constexpr int kBacklogShownLines = 200;
constexpr int kBacklogBufferLines = 210;

// The last 200 lines of story text, one per line of the window, as the
// backlog view lists them. A line that starts with "@" names a voice. Saved
// with the game.
class Backlog {
  public:
    Backlog() { Clear(); }

    void Clear();
    // Adds bytes to the line being written. What does not fit the line's
    // field is dropped, never half a two-byte character.
    void Append(std::string_view bytes);
    // Closes the line being written; past 200 lines the oldest goes.
    void EndLine();

    std::int32_t LineIndex() const { return lineIndex_; }
    std::int32_t WritePosition() const { return writePosition_; }
    std::string_view Line(int index) const;

    // The raw buffer and counters, as save files keep them.
    std::array<char, kBacklogBufferLines * kBacklogLineBytes> text;
    void Restore(std::int32_t lineIndex, std::int32_t writePosition);

  private:
    std::int32_t lineIndex_ = 0;
    std::int32_t writePosition_ = 0;
};

}  // namespace varnok
