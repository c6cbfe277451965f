/*
 * Prepares script lines on first reading and keeps them by their start offset. Read drops
 * everything when the script's generation or size differs from what the cache was built on, then
 * cuts, compiles and stores the requested line. The whole cache goes at once because a form can
 * hold label and block targets found elsewhere in the script.
 */
#include "script/LineCache.hpp"

#include <algorithm>

#include "core/ShiftJis.hpp"
#include "script/ScriptBuffer.hpp"

namespace varnok {

const CachedLine* LineCache::Read(const MainScript& script, std::int32_t offset,
                                  const CommandTable& commands) {
    if (script.Generation() != generation_ || script.position.size != size_) {
        Drop();
        generation_ = script.Generation();
        size_ = script.position.size;
        // A slot for each byte of this script only: the buffer's full size
        // would be zeroed for every engine, a good part of its start-up.
        if (size_ > 0 && static_cast<std::size_t>(size_) <= kScriptBufferSize)
            slots_.assign(static_cast<std::size_t>(size_), nullptr);
    }
    // A script size outside the buffer leaves the slots empty, so this check must come before they
    // are indexed.
    if (size_ < 0 || static_cast<std::size_t>(size_) > kScriptBufferSize || offset < 0 ||
        offset >= size_)
        return nullptr;
    if (const CachedLine* known = slots_[static_cast<std::size_t>(offset)]) return known;

    const std::string_view text = script.TextView();
    const std::size_t start = static_cast<std::size_t>(offset);
    const std::size_t nul = text.find('\0', start);
    const std::size_t end = nul == std::string_view::npos ? text.size() : nul;
    CachedLine& line = lines_.emplace_back();
    std::size_t length = end - start;
    line.fullLength = static_cast<std::int32_t>(length);
    if (length > kLineBufferSize - 1) {
        // Kept with the line so that the interpreter can still report the cut when the line comes
        // from the cache.
        line.cut = true;
        length = sjis::CutToFit(text.substr(start, length), kLineBufferSize - 1).size();
    }
    line.length = static_cast<std::int32_t>(length);
    line.next = static_cast<std::int32_t>(std::min(end + 1, text.size()));
    line.form = CompileLine(text.substr(start, length), text, line.next, commands);
    slots_[start] = &line;
    return &line;
}

// The slots point into the deque, so both are emptied together. Raising the epoch tells holders of
// a form pointer that it no longer points to a live line.
void LineCache::Drop() {
    slots_.clear();
    lines_.clear();
    ++epoch_;
}

}  // namespace varnok
