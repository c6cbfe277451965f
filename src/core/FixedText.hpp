#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/ShiftJis.hpp"

namespace varnok {

// A Shift-JIS text in a fixed field of N bytes with its terminating NUL, as
// the game keeps names and titles. Assigning a longer text cuts it at a
// character boundary, never in the middle of a two-byte character.
template <std::size_t N>
class FixedText {
  public:
    static constexpr std::size_t kCapacity = N - 1;

    FixedText() { bytes_.fill(0); }
    explicit FixedText(std::string_view text) : FixedText() { Assign(text); }

    void Assign(std::string_view text) {
        const std::string_view fitted = sjis::CutToFit(text, kCapacity);
        bytes_.fill(0);
        if (!fitted.empty()) std::memcpy(bytes_.data(), fitted.data(), fitted.size());
    }
    void Clear() { bytes_.fill(0); }

    std::string_view View() const { return {bytes_.data(), std::strlen(bytes_.data())}; }
    bool Empty() const { return bytes_[0] == 0; }
    const std::array<char, N>& Bytes() const { return bytes_; }
    std::array<char, N>& Bytes() { return bytes_; }

    bool operator==(std::string_view other) const { return View() == other; }

  private:
    std::array<char, N> bytes_;
};

}  // namespace varnok
