// The encoder of packed pictures: tries the four combinations of stages and
// keeps the smallest entry.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "graphics/format/PackedPicture.hpp"

namespace varnok {

namespace {

// The long copy codes distance - 1 in 14 bits, six in its first byte and eight in its second, so
// nothing farther back can be reached.
constexpr std::size_t kMaxDistance = 16384;
constexpr std::size_t kMaxMatch = 4096;
// Earlier positions tried per search. It bounds the time spent where one three-byte prefix recurs
// very often, at the price of perhaps missing a better match.
constexpr int kChainDepth = 64;
constexpr int kHashBits = 16;

// Writes the token stream: a flag byte before every eight tokens, its bits
// taken from the top down.
class TokenWriter {
  public:
    void Literal(std::uint8_t byte) {
        Flag(false);
        out_.push_back(byte);
    }
    // The count less 9 must fit five bits, so that the byte stays below 0x80: 40 bytes give (31 <<
    // 2) | 3 = 0x7F. Low bits of 3 mark the run; a short copy, whose length - 2 is at most 2,
    // cannot produce them.
    void LiteralRun(const std::uint8_t* bytes, std::size_t count) {  // 9 to 40
        Flag(true);
        out_.push_back(static_cast<std::uint8_t>(((count - 9) << 2) | 3));
        out_.insert(out_.end(), bytes, bytes + count);
    }
    void ShortCopy(std::size_t distance, std::size_t length) {  // 1-32, 2-4
        Flag(true);
        out_.push_back(static_cast<std::uint8_t>(((distance - 1) << 2) | (length - 2)));
    }
    // Distance - 1 takes ten bits, split over both bytes. A copy of 10 bytes from 100 back has 99
    // = 0x63 and 7 to store, giving 0x86 0x37.
    void MediumCopy(std::size_t distance, std::size_t length) {  // 1-1024, 3-18
        Flag(true);
        out_.push_back(static_cast<std::uint8_t>(0x80 | ((distance - 1) >> 4)));
        out_.push_back(static_cast<std::uint8_t>((((distance - 1) & 0x0F) << 4) | (length - 3)));
    }
    // Lengths up to 256 are stored less 3, so they end at 0xFD and leave 0xFE and 0xFF for 1024
    // and 4096. Other lengths have no code here; Codable rounds them down beforehand.
    void LongCopy(std::size_t distance, std::size_t length) {  // 1-16384, 3-256, 1024, 4096
        Flag(true);
        out_.push_back(static_cast<std::uint8_t>(0xC0 | ((distance - 1) >> 8)));
        out_.push_back(static_cast<std::uint8_t>((distance - 1) & 0xFF));
        out_.push_back(static_cast<std::uint8_t>(length == 4096   ? 0xFF
                                                 : length == 1024 ? 0xFE
                                                                  : length - 3));
    }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

  private:
    // Must run before the token's own bytes are appended: a new flag byte has to land ahead of the
    // eight tokens it describes. Its bits start at 0, so literals and unused bits at the end need
    // no write.
    void Flag(bool isToken) {
        if (flagsUsed_ == 8) {
            flagPosition_ = out_.size();
            out_.push_back(0);
            flagsUsed_ = 0;
        }
        if (isToken) out_[flagPosition_] |= static_cast<std::uint8_t>(0x80 >> flagsUsed_);
        ++flagsUsed_;
    }

    std::vector<std::uint8_t> out_;
    // An index rather than a pointer, since `out_` may move as it grows.
    std::size_t flagPosition_ = 0;
    // Starts as if a flag byte were full, so the first token opens one.
    int flagsUsed_ = 8;
};

struct Match {
    std::size_t length = 0;  // as the token will code it; 0 when there is none
    std::size_t distance = 0;
};

// The length a token can code out of a match of `length` bytes at `distance`
// (0 when none can), and what the token costs in bits.
Match Codable(std::size_t length, std::size_t distance) {
    // The only form that can code two bytes. The cases here, in CostInBits and in Emit must agree,
    // or a match would be priced as one token and written as another.
    if (distance <= 32 && length >= 2 && length <= 4) return {length, distance};
    if (length < 3) return {};
    if (distance <= 1024 && length <= 18) return {length, distance};
    // Longer matches are rounded down to a length the long copy can express: 1500 becomes 1024 and
    // 300 becomes 256. The bytes left over are searched again from where the copy ends.
    if (length >= 4096) return {4096, distance};
    if (length >= 1024) return {1024, distance};
    return {std::min<std::size_t>(length, 256), distance};
}

// One flag bit plus one, two or three token bytes.
int CostInBits(const Match& match) {
    if (match.distance <= 32 && match.length <= 4) return 9;
    if (match.distance <= 1024 && match.length <= 18) return 17;
    return 25;
}

// What a match saves against sending its bytes as literals (9 bits each).
int Saving(const Match& match) {
    // Three bytes from 2000 back save 27 - 25 = 2 bits; the same three from 20 back save 27 - 9 =
    // 18.
    return match.length == 0 ? 0 : static_cast<int>(match.length) * 9 - CostInBits(match);
}

std::size_t CommonLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
    std::size_t length = 0;
    while (length + 8 <= limit) {
        std::uint64_t x, y;
        std::memcpy(&x, a + length, 8);
        std::memcpy(&y, b + length, 8);
        // With little-endian words the lowest set bit of the difference lies in the first
        // differing byte. A difference of 0x050000 has 16 trailing zero bits, so two more bytes
        // are equal.
        if (x != y) return length + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
        length += 8;
    }
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

// Greedy LZ with one step of lazy matching over hash chains of three-byte
// prefixes; two-byte matches come from the nearest earlier equal pair.
class LzEncoder {
  public:
    // In all three tables -1 means that no position is recorded. The data is only referred to, so
    // it must outlive the encoder.
    explicit LzEncoder(std::span<const std::uint8_t> data)
        : data_(data),
          head_(std::size_t{1} << kHashBits, -1),
          previous_(data.size(), -1),
          lastPair_(65536, -1) {}

    // Bytes from `literalStart` to `position` are literals not yet written. They are held back
    // until a match or the end of the data, so that FlushLiterals can group them into runs.
    std::vector<std::uint8_t> Encode() {
        std::size_t position = 0;
        std::size_t literalStart = 0;
        Match current = FindMatch(0);
        while (position < data_.size()) {
            if (current.length == 0) {
                // Inserted before the search at the next position, which lets that search find a
                // match at distance 1, as in a run of equal bytes.
                Insert(position++);
                current = FindMatch(position);
                continue;
            }
            Insert(position);
            if (current.length < 32 && position + 1 < data_.size()) {
                const Match next = FindMatch(position + 1);
                // Waiting one byte turns the current byte into a literal of 9 bits, so the next
                // match must save more than that on top. A current match of 3 bytes from 20 back
                // saves 18; 5 bytes from 100 back save 45 - 17 = 28, just enough to be preferred.
                if (Saving(next) > Saving(current) + 9) {
                    ++position;
                    current = next;
                    continue;
                }
            }
            FlushLiterals(literalStart, position);
            Emit(current);
            // The bytes covered by the copy are recorded too, so later matches can start inside
            // it. `position` itself was inserted above.
            for (std::size_t i = position + 1; i < position + current.length; ++i)
                Insert(i);
            position += current.length;
            literalStart = position;
            current = FindMatch(position);
        }
        FlushLiterals(literalStart, data_.size());
        return writer_.Take();
    }

  private:
    // Needs three bytes at `position`. Different prefixes can share a hash, so a candidate from
    // the chain still has its bytes compared.
    std::uint32_t Hash(std::size_t position) const {
        const std::uint8_t* p = data_.data() + position;
        const std::uint32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
        return (value * 2654435761u) >> (32 - kHashBits);
    }
    std::uint32_t Pair(std::size_t position) const {
        return data_[position] | (data_[position + 1] << 8);
    }

    // Records `position` as a start of later matches. Positions are inserted
    // in order, each once.
    void Insert(std::size_t position) {
        // The last byte starts no pair, and the last but one starts a pair but no three-byte
        // prefix.
        if (position + 2 > data_.size()) return;
        lastPair_[Pair(position)] = static_cast<std::int32_t>(position);
        if (position + 3 > data_.size()) return;
        const std::uint32_t hash = Hash(position);
        // The old head must be linked before it is replaced, or the rest of the chain would be
        // lost.
        previous_[position] = head_[hash];
        head_[hash] = static_cast<std::int32_t>(position);
    }

    // The best match for the bytes at `position`, against positions already
    // inserted.
    Match FindMatch(std::size_t position) const {
        const std::size_t limit = std::min(kMaxMatch, data_.size() - position);
        if (limit < 2) return {};
        const std::uint8_t* here = data_.data() + position;
        Match best;
        if (limit >= 3) {
            std::size_t bestLength = 0;
            int depth = 0;
            // The chain runs from the newest position to the oldest, so distances only grow and
            // the first one out of reach ends the search.
            for (std::int32_t candidate = head_[Hash(position)];
                 candidate >= 0 && depth < kChainDepth; candidate = previous_[candidate], ++depth) {
                const std::size_t distance = position - static_cast<std::size_t>(candidate);
                if (distance > kMaxDistance) break;
                const std::uint8_t* there = data_.data() + candidate;
                // A longer match must also agree at this byte, which rejects most candidates
                // cheaply. The index stays inside the data because a match reaching `limit` has
                // already ended the loop.
                if (bestLength > 0 && there[bestLength] != here[bestLength]) continue;
                const std::size_t length = CommonLength(there, here, limit);
                const Match codable = Codable(length, distance);
                // Length alone does not decide: 4 bytes from 5 back save 27 bits, while 5 bytes
                // from 2000 back save only 20.
                if (length > bestLength && Saving(codable) > Saving(best)) {
                    best = codable;
                    bestLength = length;
                    if (length == limit) break;
                }
            }
        }
        if (best.length == 0) {
            const std::int32_t candidate = lastPair_[Pair(position)];
            if (candidate >= 0 && position - static_cast<std::size_t>(candidate) <= 32) {
                const std::size_t distance = position - static_cast<std::size_t>(candidate);
                // Pairs are looked up exactly, without hashing, so at least two bytes agree. The
                // cap of 4 keeps the result within the short copy.
                const std::size_t length =
                    CommonLength(data_.data() + candidate, here, std::min<std::size_t>(limit, 4));
                best = Codable(length, distance);
            }
        }
        return best;
    }

    void Emit(const Match& match) {
        if (match.distance <= 32 && match.length <= 4)
            writer_.ShortCopy(match.distance, match.length);
        else if (match.distance <= 1024 && match.length <= 18)
            writer_.MediumCopy(match.distance, match.length);
        else
            writer_.LongCopy(match.distance, match.length);
    }

    void FlushLiterals(std::size_t begin, std::size_t end) {
        // A run costs 9 bits and 8 per byte, so at 9 bytes it equals single literals (81 bits) and
        // beyond that it is cheaper. 45 pending bytes become one run of 40 and five literals.
        while (end - begin >= 9) {
            const std::size_t count = std::min<std::size_t>(end - begin, 40);
            writer_.LiteralRun(data_.data() + begin, count);
            begin += count;
        }
        for (; begin < end; ++begin)
            writer_.Literal(data_[begin]);
    }

    std::span<const std::uint8_t> data_;
    // The newest position for each hash; `previous_` leads from a position to the one before it
    // with the same hash, and `lastPair_` holds the newest position of each two-byte value.
    std::vector<std::int32_t> head_;
    std::vector<std::int32_t> previous_;
    std::vector<std::int32_t> lastPair_;
    TokenWriter writer_;
};

// How many times the `unit` bytes at `position` repeat in a row (at least 1).
std::size_t Repeats(std::span<const std::uint8_t> data, std::size_t position, std::size_t unit) {
    const std::size_t available = data.size() - position;
    // Too few bytes for even one value give 0, which the caller's demand for two repeats turns
    // down.
    if (available < unit) return 0;
    // A run stores its count less 1 in 13 bits, hence at most 8192 repeats.
    const std::size_t maxBytes = std::min(available, unit * 8192);
    std::size_t length = unit;
    while (length < maxBytes && data[position + length] == data[position + length - unit])
        ++length;
    // Drops a partial repeat at the end: ABCABCAB with a unit of 3 matches over 8 bytes and counts
    // as 2.
    return length / unit;
}

void AppendLiterals(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> data,
                    std::size_t begin, std::size_t end) {
    while (begin < end) {
        const std::size_t count = std::min<std::size_t>(end - begin, 128);
        // At most 127, so the top bit stays clear and tells a literal block from a run.
        out.push_back(static_cast<std::uint8_t>(count - 1));
        out.insert(out.end(), data.begin() + begin, data.begin() + begin + count);
        begin += count;
    }
}

// The run-length stage's input: runs of one to four byte values where they
// save bytes, the rest copied in blocks of up to 128.
std::vector<std::uint8_t> EncodeRunLength(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    std::size_t literalStart = 0;
    std::size_t position = 0;
    while (position < data.size()) {
        std::size_t bestUnit = 0, bestCount = 0;
        std::ptrdiff_t bestSaving = 0;
        for (std::size_t unit = 1; unit <= 4; ++unit) {
            const std::size_t count = Repeats(data, position, unit);
            // The run takes 2 + unit bytes and makes the next literal block
            // start anew; require it to win by more than that.
            const auto saving =
                static_cast<std::ptrdiff_t>(count * unit) - static_cast<std::ptrdiff_t>(unit + 4);
            // Five equal bytes just qualify (5 - 5 = 0) and four do not. For three-byte values two
            // repeats fall short (6 - 7) and three save 2.
            if (count >= 2 && saving >= 0 && saving >= bestSaving) {
                bestSaving = saving;
                bestUnit = unit;
                bestCount = count;
            }
        }
        if (bestUnit == 0) {
            ++position;
            continue;
        }
        // The pending bytes come before the run in the picture, so they must be written first.
        AppendLiterals(out, data, literalStart, position);
        // 300 repeats of a three-byte value store 299 = 0x12B: the control byte is 0x80 | 0x40 |
        // 0x01 = 0xC1, followed by 0x2B and the value.
        out.push_back(
            static_cast<std::uint8_t>(0x80 | ((bestUnit - 1) << 5) | ((bestCount - 1) >> 8)));
        out.push_back(static_cast<std::uint8_t>((bestCount - 1) & 0xFF));
        out.insert(out.end(), data.begin() + position, data.begin() + position + bestUnit);
        position += bestCount * bestUnit;
        literalStart = position;
    }
    AppendLiterals(out, data, literalStart, data.size());
    return out;
}

// The delta stage's input: each byte less the previous byte of its channel.
std::vector<std::uint8_t> EncodeDelta(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out(data.begin(), data.end());
    // Stops at index 3: the first pixel has no predecessor and is kept as it is. Differences wrap
    // modulo 256, so 2 after 5 is stored as 253, and adding it back to 5 gives 2 again. Rows are
    // not treated apart, which matches UndoDelta.
    for (std::size_t i = data.size(); i-- > 3;)
        out[i] = static_cast<std::uint8_t>(data[i] - data[i - 3]);
    return out;
}

// Low byte first; AppendU32 builds on this with the low half first.
void AppendU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    AppendU16(out, value & 0xFFFF);
    AppendU16(out, value >> 16);
}

std::vector<std::uint8_t> MakeEntry(const Surface& picture, std::uint8_t flags,
                                    std::span<const std::uint8_t> stageInput) {
    // Declared outside the branch because `stageInput` may come to refer to it and is read by the
    // LZ encoder afterwards.
    std::vector<std::uint8_t> intermediate;
    if (flags & kPackedRunLengthStage) {
        intermediate = EncodeRunLength(stageInput);
        stageInput = intermediate;
    }
    const std::vector<std::uint8_t> tokens = LzEncoder(stageInput).Encode();
    std::vector<std::uint8_t> entry;
    entry.reserve(kPackedHeaderSize + tokens.size());
    // ReadPackedPictureHeader skips the first two bytes; the fields after them must keep the order
    // it reads them in.
    entry.push_back(0);
    entry.push_back(0);
    entry.push_back(flags);
    entry.push_back(3);
    AppendU32(entry, static_cast<std::uint32_t>(tokens.size()));
    // Stays 0 without the run-length stage; the decoder then takes the LZ output size from the
    // picture's dimensions instead.
    AppendU32(entry, static_cast<std::uint32_t>(intermediate.size()));
    AppendU16(entry, static_cast<std::uint32_t>(picture.Width()));
    AppendU16(entry, static_cast<std::uint32_t>(picture.Height()));
    entry.insert(entry.end(), tokens.begin(), tokens.end());
    return entry;
}

}  // namespace

std::vector<std::uint8_t> EncodePackedPicture(const Surface& picture) {
    if (picture.Width() > kMaxPictureSide || picture.Height() > kMaxPictureSide) return {};
    const std::span<const std::uint8_t> pixels = picture.Bytes();
    const std::vector<std::uint8_t> deltas = EncodeDelta(pixels);
    // In order of preference when two come out the same size: fewer stages first.
    struct Candidate {
        std::uint8_t flags;
        // Refers to `pixels` or `deltas`, both of which live until the function returns.
        std::span<const std::uint8_t> input;
    };
    const Candidate candidates[] = {
        {0, pixels},
        {kPackedRunLengthStage, pixels},
        {kPackedDeltaStage, deltas},
        {kPackedDeltaStage | kPackedRunLengthStage, deltas},
    };
    std::vector<std::uint8_t> best;
    for (const Candidate& candidate : candidates) {
        std::vector<std::uint8_t> entry = MakeEntry(picture, candidate.flags, candidate.input);
        // Strictly smaller, so a tie keeps the earlier candidate. An entry has at least its
        // header, so `best` is empty only the first time round.
        if (best.empty() || entry.size() < best.size()) best = std::move(entry);
    }
    return best;
}

}  // namespace varnok
