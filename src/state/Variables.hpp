#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/FixedText.hpp"
#include "state/SystemValues.hpp"

namespace varnok {

// A bank of single-bit flags: bit n is bit (n mod 8) of byte (n div 8).
// Numbers outside the bank are ignored by Set and Clear and test as false.
template <std::size_t Bits>
class FlagBank {
  public:
    static constexpr int kSize = static_cast<int>(Bits);
    bool Test(int n) const { return InRange(n) && (bytes_[n >> 3] >> (n & 7)) & 1; }
    void Set(int n) {
        if (InRange(n)) bytes_[n >> 3] |= static_cast<std::uint8_t>(1u << (n & 7));
    }
    void Clear(int n) {
        if (InRange(n)) bytes_[n >> 3] &= static_cast<std::uint8_t>(~(1u << (n & 7)));
    }
    void ClearAll() { bytes_.fill(0); }
    std::array<std::uint8_t, (Bits + 7) / 8>& Bytes() { return bytes_; }
    const std::array<std::uint8_t, (Bits + 7) / 8>& Bytes() const { return bytes_; }

  private:
    static constexpr bool InRange(int n) { return n >= 0 && n < kSize; }
    std::array<std::uint8_t, (Bits + 7) / 8> bytes_{};
};

constexpr int kValueCount = 2000;  // V000-V999 and 1000 more reached only indirectly
constexpr int kSystemValueCount = 1000;
constexpr int kGlobalValueCount = 10;
constexpr int kStoreSize = kValueCount + kSystemValueCount + kGlobalValueCount;  // 3010
constexpr int kStringSlotCount = 10;
constexpr std::size_t kStringSlotSize = 64;  // 63 bytes and the NUL

using StringSlot = FixedText<kStringSlotSize>;

// The script-visible state: the V, S and G numbers as one store (indirect
// access indexes all of it), the flag banks and the string slots.
struct Variables {
    std::array<std::int32_t, kStoreSize> store{};
    FlagBank<1024> f, e;
    FlagBank<10000> t;
    FlagBank<2000> cgSeen, recollectionUnlocked;
    std::array<StringSlot, kStringSlotCount> strings;

    std::int32_t* V() { return store.data(); }
    std::int32_t* S() { return store.data() + kValueCount; }
    std::int32_t* G() { return store.data() + kValueCount + kSystemValueCount; }
    const std::int32_t* V() const { return store.data(); }
    const std::int32_t* S() const { return store.data() + kValueCount; }
    const std::int32_t* G() const { return store.data() + kValueCount + kSystemValueCount; }

    std::int32_t& V(int i) { return store[static_cast<std::size_t>(i)]; }
    std::int32_t& S(int i) { return store[static_cast<std::size_t>(kValueCount + i)]; }
    std::int32_t& S(SystemValue value) { return S(static_cast<int>(value)); }
    std::int32_t S(SystemValue value) const {
        return store[static_cast<std::size_t>(kValueCount + static_cast<int>(value))];
    }
    std::int32_t& G(int i) {
        return store[static_cast<std::size_t>(kValueCount + kSystemValueCount + i)];
    }

    void ClearValues() { std::fill(store.begin(), store.begin() + kValueCount, 0); }
};

}  // namespace varnok
