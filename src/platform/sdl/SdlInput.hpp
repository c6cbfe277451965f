#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/InputEvent.hpp"
#include "platform/sdl/ViewMapping.hpp"

union SDL_Event;

namespace varnok {

// Input events waiting to be taken: one SDL event can give several (a key
// and its character, or every character of a committed input-method text).
// Fixed size, so that the pump allocates nothing.
class InputQueue {
  public:
    static constexpr std::size_t kCapacity = 64;

    bool Empty() const { return count_ == 0; }
    std::size_t Count() const { return count_; }
    // Drops the event when full; an SDL event never comes close to it.
    void Push(const InputEvent& event);
    bool Pop(InputEvent& event);

  private:
    std::array<InputEvent, kCapacity> events_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

// The game's key for an SDL key code, if it is one of the keys the game
// reacts to.
std::optional<Key> KeyFromSdl(int sdlKeyCode);

// Appends the Shift-JIS code of every character of `utf8Text` that has a
// Shift-JIS form: a one-byte form as that byte, a two-byte form as
// (lead << 8) | trail. Other characters are dropped.
void PushCharacters(std::string_view utf8Text, InputQueue& out);

// Turns an SDL input event (mouse, wheel, key, text, focus, close) into the
// game's events, with mouse positions mapped through `view`. Events the game
// does not take are ignored; window housekeeping stays with the caller.
void TranslateSdlEvent(const SDL_Event& event, const ViewMapping& view, InputQueue& out);

}  // namespace varnok
