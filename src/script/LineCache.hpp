#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "script/LineForm.hpp"
#include "script/ScriptBuffer.hpp"

namespace varnok {

// A line of the main script as the interpreter reads it, worked out once.
struct CachedLine {
    std::int32_t length = 0;      // bytes that go into the line buffer
    std::int32_t next = 0;        // the read offset after the line
    std::int32_t fullLength = 0;  // the line's length before it was cut to the line buffer
    bool cut = false;
    LineForm form;
};

// The lines of the main script that have been read, by their offset. A line
// is worked out the first time it is read; the whole cache is dropped as
// soon as the script in the buffer is not the one it was made from (another
// load, or the same script's size changed), so a reloaded or edited script
// never runs a line as it was before.
class LineCache {
  public:
    // The line at `offset` of the script, worked out the first time it is
    // read; nullptr when the script or the offset lie outside the buffer.
    const CachedLine* Line(const MainScript& script, std::int32_t offset,
                           const CommandTable& commands) {
        if (script.Generation() == generation_ && script.position.size == size_ &&
            static_cast<std::uint32_t>(offset) < slots_.size())
            if (const CachedLine* line = slots_[static_cast<std::uint32_t>(offset)]) return line;
        return Read(script, offset, commands);
    }
    // Counts every time the cache was dropped; a form taken before stays
    // valid only while this has not changed.
    std::uint64_t Epoch() const { return epoch_; }

  private:
    const CachedLine* Read(const MainScript& script, std::int32_t offset,
                           const CommandTable& commands);
    void Drop();

    std::uint64_t epoch_ = 0;
    std::uint64_t generation_ = ~std::uint64_t{0};  // of the buffer the lines were read from
    std::int32_t size_ = -1;
    std::vector<const CachedLine*> slots_;  // by offset; nullptr while the line was not read
    std::deque<CachedLine> lines_;          // a deque: lines keep their place as more are added
};

}  // namespace varnok
