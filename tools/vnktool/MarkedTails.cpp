/*
 * Finds the last line that ends with a given name right after a mark, without scanning the text
 * for each question. The constructor hashes the tail behind each mark and sorts the tails; a
 * lookup hashes the name by the same rules, searches by hash and length, and confirms the hit on
 * the text. Should the confirmation fail, a plain backward scan answers instead. The lines are
 * views, so their text must outlive the object.
 */
#include "vnktool/MarkedTails.hpp"

#include <algorithm>
#include <tuple>

#include "core/ShiftJis.hpp"

namespace varnok::vnktool {

namespace {

// Polynomial hashing modulo the Mersenne prime 2^61 - 1. A match is always
// confirmed on the text itself, so a collision costs time, never a result.
constexpr std::uint64_t kModulus = (std::uint64_t{1} << 61) - 1;
constexpr std::uint64_t kBase = 1'000'003;

// Since 2^61 leaves remainder 1, the bits above the low 61 are simply added to them: a product of
// 2^61 + 4 gives 4 + 1 = 5. With both factors below the modulus, the sum fits 64 bits and one
// subtraction is enough.
std::uint64_t MulMod(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    const std::uint64_t low = static_cast<std::uint64_t>(product) & kModulus;
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 61);
    std::uint64_t sum = low + high;
    if (sum >= kModulus) sum -= kModulus;
    return sum;
}

std::uint64_t AddMod(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t sum = a + b;
    return sum >= kModulus ? sum - kModulus : sum;
}

std::uint8_t UpperAscii(std::uint8_t b) {
    return b >= 'a' && b <= 'z' ? static_cast<std::uint8_t>(b - 32) : b;
}

// Hashes of every tail of one text in the form the engine compares names
// in: read from the tail's own first byte, a two-byte character stays as it
// is and a single byte is upper-cased. A tail whose reading ends on a lead
// byte with nothing after it equals no name at all.
class TailHashes {
  public:
    // Works from the end so that each hash extends the one behind it, which covers all tails in
    // one pass. A hash depends on the tail's bytes alone, not on where it stands in the line: "ab"
    // and "AB" both give 66 * 1000003 + 67 = 66000265.
    void Compute(std::string_view text) {
        const std::size_t n = text.size();
        GrowPowers(n);
        // The extra slot is the empty tail, with hash 0 and matchable, so an empty name can match
        // a mark that ends its line.
        hash_.assign(n + 1, 0);
        unmatchable_.assign(n + 1, false);
        for (std::size_t p = n; p-- > 0;) {
            const auto b = static_cast<std::uint8_t>(text[p]);
            // Each position is read as the start of a character, even one that is a trail byte in
            // the line as a whole, because a tail is compared from its own first byte.
            if (sjis::IsLeadByte(b)) {
                if (p + 1 >= n) {
                    unmatchable_[p] = true;
                    continue;
                }
                const auto trail = static_cast<std::uint8_t>(text[p + 1]);
                const std::uint64_t unit = AddMod(MulMod(b + 1u, kBase), trail + 1u);
                hash_[p] = AddMod(MulMod(unit, powers_[n - p - 2]), hash_[p + 2]);
                // The flag is inherited from the rest of the tail, so a dangling lead byte at the
                // end rules out every tail whose reading runs into it.
                unmatchable_[p] = unmatchable_[p + 2];
            } else {
                hash_[p] = AddMod(MulMod(UpperAscii(b) + 1u, powers_[n - p - 1]), hash_[p + 1]);
                unmatchable_[p] = unmatchable_[p + 1];
            }
        }
    }

    std::uint64_t Hash(std::size_t p) const { return hash_[p]; }
    bool Unmatchable(std::size_t p) const { return unmatchable_[p]; }

  private:
    void GrowPowers(std::size_t n) {
        // The powers are kept between calls and only grow, so a shorter line computes none.
        if (powers_.empty()) powers_.push_back(1);
        while (powers_.size() <= n)
            powers_.push_back(MulMod(powers_.back(), kBase));
    }

    std::vector<std::uint64_t> powers_;
    std::vector<std::uint64_t> hash_;
    std::vector<bool> unmatchable_;
};

bool Before(std::uint64_t hashA, std::uint32_t lengthA, std::uint64_t hashB,
            std::uint32_t lengthB) {
    return std::tie(hashA, lengthA) < std::tie(hashB, lengthB);
}

}  // namespace

MarkedTails::MarkedTails(const std::vector<std::string_view>& lines, std::string_view mark)
    : lines_(lines), mark_(mark) {
    TailHashes hashes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        std::size_t at = line.find(mark);
        if (at == std::string_view::npos) continue;
        hashes.Compute(line);
        // Every mark starts a tail: with ":" the line "a:b:c" gives "b:c" and "c".
        for (; at != std::string_view::npos; at = line.find(mark, at + 1)) {
            const std::size_t start = at + mark.size();
            if (hashes.Unmatchable(start)) continue;
            tails_.push_back({hashes.Hash(start), static_cast<std::uint32_t>(line.size() - start),
                              static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(start)});
        }
    }
    std::sort(tails_.begin(), tails_.end(), [](const Tail& a, const Tail& b) {
        if (a.hash != b.hash || a.length != b.length)
            return Before(a.hash, a.length, b.hash, b.length);
        return a.line > b.line;
    });
}

std::optional<std::size_t> MarkedTails::LastLineEndingWith(std::string_view name) const {
    TailHashes hashes;
    hashes.Compute(name);
    if (hashes.Unmatchable(0)) return std::nullopt;
    const std::uint64_t hash = hashes.Hash(0);
    const auto length = static_cast<std::uint32_t>(name.size());
    const auto found =
        std::lower_bound(tails_.begin(), tails_.end(), std::pair{hash, length},
                         [](const Tail& t, const std::pair<std::uint64_t, std::uint32_t>& key) {
                             return Before(t.hash, t.length, key.first, key.second);
                         });
    // Names that match have the same hash and length, so a missing key proves that no line matches
    // and no scan is needed.
    if (found == tails_.end() || found->hash != hash || found->length != length)
        return std::nullopt;
    if (sjis::EqualsIgnoreCase(lines_[found->line].substr(found->start), name)) return found->line;
    return SlowLastLine(name);  // two different names with the same hash
}

// Compares text only, from the last line back, so its answer does not depend on hashes; the cost
// grows with the whole text.
std::optional<std::size_t> MarkedTails::SlowLastLine(std::string_view name) const {
    for (std::size_t i = lines_.size(); i-- > 0;) {
        const std::string_view line = lines_[i];
        for (std::size_t at = line.find(mark_); at != std::string_view::npos;
             at = line.find(mark_, at + 1))
            if (sjis::EqualsIgnoreCase(line.substr(at + mark_.size()), name)) return i;
    }
    return std::nullopt;
}

}  // namespace varnok::vnktool
