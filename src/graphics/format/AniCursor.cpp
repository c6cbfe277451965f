/*
 * Converts between the bytes of an animated cursor and a list of decoded frames with a playback
 * order. Reading splits the RIFF body into chunks that are views into the input, settles the frame
 * and timing of each step from the header and the optional chunks, and decodes the pictures last,
 * once the counts have been checked. Writing goes from the inside out: frames first, then the
 * chunks, then the RIFF header around them. Errors leave through one helper that stores a reason
 * and yields an empty result.
 */
#include "graphics/format/AniCursor.hpp"

#include <cstring>
#include <string_view>

#include "core/ByteReader.hpp"
#include "core/ByteWriter.hpp"

namespace varnok {

namespace {

constexpr std::size_t kHeaderChunkSize = 36;  // ANIHEADER
constexpr std::uint32_t kIconFrames = 1;      // AF_ICON: frames are icon files
constexpr std::uint32_t kHasSequence = 2;     // AF_SEQUENCE: a "seq " chunk orders them

// Lets a caller store the reason and return in one statement; a null `error` just drops the text.
template <typename T>
std::optional<T> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

// The view points into the given bytes without copying, so it is valid only as long as they are.
std::string_view Id(std::span<const std::uint8_t> four) {
    return {reinterpret_cast<const char*>(four.data()), four.size()};
}

// Both members refer to the input buffer and own nothing, so a chunk must not outlive the file
// bytes it was cut from.
struct Chunk {
    std::string_view id;
    std::span<const std::uint8_t> data;
};

// The chunks of a RIFF body, each padded to an even size (a missing pad
// byte at the very end is forgiven).
std::optional<std::vector<Chunk>> Chunks(std::span<const std::uint8_t> body, std::string* error) {
    std::vector<Chunk> chunks;
    ByteReader reader(body);
    while (reader.Remaining() > 0) {
        const auto id = reader.Bytes(4);
        const std::uint32_t size = reader.U32();
        // Checked before `size` is used, so a header cut off in its id or its size never leads to
        // a data read.
        if (reader.Failed()) return Fail<std::vector<Chunk>>(error, "a chunk header is cut short");
        const auto data = reader.Bytes(size);
        if (reader.Failed())
            return Fail<std::vector<Chunk>>(error, "the \"" + std::string(Id(id)) + "\" chunk of " +
                                                       std::to_string(size) +
                                                       " bytes reaches past the end of the file");
        // The stored size leaves out the pad byte: a chunk of 5 bytes occupies 6, and without the
        // skip the next id would be read one byte early.
        if (size % 2 == 1 && reader.Remaining() > 0) reader.Skip(1);
        chunks.push_back({Id(id), data});
    }
    return chunks;
}

std::optional<std::vector<std::uint32_t>> Numbers(std::span<const std::uint8_t> data,
                                                  std::size_t count, std::string_view chunk,
                                                  std::string* error) {
    // Dividing the chunk size avoids the overflow that multiplying a count from the file could
    // cause, and the check comes before the allocation below. A chunk of 10 bytes holds 2 values,
    // so it serves 2 steps but not 3. Surplus values are ignored.
    if (data.size() / 4 < count)
        return Fail<std::vector<std::uint32_t>>(
            error, "the \"" + std::string(chunk) + "\" chunk holds " +
                       std::to_string(data.size() / 4) + " values for " + std::to_string(count) +
                       " steps");
    ByteReader reader(data);
    std::vector<std::uint32_t> numbers(count);
    for (std::uint32_t& number : numbers)
        number = reader.U32();
    return numbers;
}

// Writes the characters alone, with no length or terminator, so `id` has to be exactly four
// characters long to form a RIFF tag.
void Tag(ByteWriter& writer, std::string_view id) {
    for (const char c : id)
        writer.U8(static_cast<std::uint8_t>(c));
}

// Keeps the jiffies beside the milliseconds because the encoder writes the jiffies back, and
// rounding could not be undone exactly.
AniCursor::Step StepOf(std::size_t frame, std::uint32_t jiffies) {
    return {frame, jiffies, JiffiesToMilliseconds(jiffies)};
}

}  // namespace

std::uint32_t JiffiesToMilliseconds(std::uint32_t jiffies) {
    // Adding 30, half the divisor, rounds to nearest: 1 jiffy gives 1030 / 60 = 17 ms, 2 give 33
    // and 3 give 50. The product is formed in 64 bits because it passes 32 bits from 4,294,968
    // jiffies on.
    return static_cast<std::uint32_t>((std::uint64_t{jiffies} * 1000 + 30) / 60);
}

std::optional<AniCursor> ReadAniCursor(std::span<const std::uint8_t> file, std::string* error) {
    using Result = AniCursor;
    // A plain cursor or icon file is a still cursor.
    if (file.size() >= 4 && file[0] == 0 && file[1] == 0 && (file[2] == 1 || file[2] == 2) &&
        file[3] == 0) {
        auto image = ReadCursorImage(file, error);
        if (!image) return std::nullopt;
        AniCursor still;
        still.frames.push_back(std::move(*image));
        still.sequence.push_back(StepOf(0, 0));
        return still;
    }
    ByteReader reader(file);
    const auto riff = reader.Bytes(4);
    const std::uint32_t riffSize = reader.U32();
    const auto form = reader.Bytes(4);
    if (reader.Failed() || Id(riff) != "RIFF" || Id(form) != "ACON")
        return Fail<Result>(error, "not an animated cursor (no RIFF \"ACON\" header)");
    // The RIFF size includes the form tag, which has already been read, hence the 4 taken off;
    // testing for less than 4 first keeps that unsigned subtraction from wrapping. A complete file
    // of 100 bytes gives 92 here, and 88 bytes remain after the 12 read.
    if (riffSize < 4 || riffSize - 4 > reader.Remaining())
        return Fail<Result>(error, "the file is cut short: the RIFF header gives " +
                                       std::to_string(riffSize) + " bytes, " +
                                       std::to_string(file.size() - 8) + " follow");
    // Bytes after the size given by the RIFF header are left out, so trailing data is not parsed
    // as chunks.
    const auto chunks = Chunks(file.subspan(12, riffSize - 4), error);
    if (!chunks) return std::nullopt;

    std::span<const std::uint8_t> header, rates, order;
    // Flags rather than empty spans tell a missing chunk from one of zero length: without a "rate"
    // chunk the default rate applies, while an empty one is refused as too short.
    bool haveHeader = false, haveRates = false, haveOrder = false;
    std::vector<std::span<const std::uint8_t>> icons;
    // Chunks may come in any order, so they are only collected here and interpreted afterwards. If
    // a header, rate or sequence chunk is repeated the last one counts, whereas the icons of
    // several "fram" lists add up.
    for (const Chunk& chunk : *chunks) {
        if (chunk.id == "anih") {
            header = chunk.data;
            haveHeader = true;
        } else if (chunk.id == "rate") {
            rates = chunk.data;
            haveRates = true;
        } else if (chunk.id == "seq ") {
            order = chunk.data;
            haveOrder = true;
        } else if (chunk.id == "LIST" && chunk.data.size() >= 4 &&
                   Id(chunk.data.first(4)) == "fram") {
            // After the four-byte list type the content has the same chunk layout as the file
            // body, so the same splitter serves for it.
            const auto frames = Chunks(chunk.data.subspan(4), error);
            if (!frames) return std::nullopt;
            for (const Chunk& frame : *frames)
                if (frame.id == "icon") icons.push_back(frame.data);
        }
    }
    if (!haveHeader) return Fail<Result>(error, "the \"anih\" header chunk is missing");
    if (header.size() < kHeaderChunkSize)
        return Fail<Result>(error, "the \"anih\" header chunk is shorter than 36 bytes");
    ByteReader fields(header);
    fields.U32();  // its own size
    const std::uint32_t frameCount = fields.U32();
    const std::uint32_t stepCount = fields.U32();
    fields.Skip(16);  // width, height, bits, planes: for raw bitmap frames only
    const std::uint32_t defaultRate = fields.U32();
    const std::uint32_t flags = fields.U32();
    if (!(flags & kIconFrames))
        return Fail<Result>(error,
                            "the frames are raw bitmaps, not icons; that form is not supported");
    if (frameCount == 0) return Fail<Result>(error, "the cursor has no frames");
    // More icons than the header counts are accepted, and the surplus is never decoded.
    if (icons.size() < frameCount)
        return Fail<Result>(error, "the header gives " + std::to_string(frameCount) +
                                       " frames; the \"fram\" list holds " +
                                       std::to_string(icons.size()));
    // Without a sequence the frames play in order, once each.
    const bool sequenced = haveOrder || (flags & kHasSequence);
    // A sequence chunk is used even when the flag is not set; the flag without the chunk is an
    // error.
    if (sequenced && !haveOrder) return Fail<Result>(error, "the \"seq \" chunk is missing");
    // The header's step count matters only with a sequence. With 3 frames, a step count of 5 and
    // no "seq " chunk, the cursor has 3 steps.
    const std::size_t steps = sequenced ? stepCount : frameCount;
    if (steps == 0) return Fail<Result>(error, "the cursor has no steps");

    // Counts are checked against the chunks before anything is allocated.
    std::vector<std::uint32_t> frameOfStep;
    if (sequenced) {
        auto numbers = Numbers(order, steps, "seq ", error);
        if (!numbers) return std::nullopt;
        frameOfStep = std::move(*numbers);
    } else {
        // Here `steps` equals the frame count, which was checked against the icons found, so the
        // file's own size bounds this loop.
        for (std::size_t i = 0; i < steps; ++i)
            frameOfStep.push_back(static_cast<std::uint32_t>(i));
    }
    // Every step starts with the header's rate; a "rate" chunk replaces the whole list, not single
    // entries. `steps` has been checked against a chunk or the icons by now, so this allocation is
    // bounded too.
    std::vector<std::uint32_t> jiffies(steps, defaultRate);
    if (haveRates) {
        const auto numbers = Numbers(rates, steps, "rate", error);
        if (!numbers) return std::nullopt;
        jiffies = *numbers;
    }
    AniCursor cursor;
    for (std::size_t i = 0; i < steps; ++i) {
        // Keeps the rule that each step's index is valid in `frames`, which is filled below with
        // exactly `frameCount` pictures.
        if (frameOfStep[i] >= frameCount)
            return Fail<Result>(error, "step " + std::to_string(i) + " shows frame " +
                                           std::to_string(frameOfStep[i]) + " of " +
                                           std::to_string(frameCount));
        cursor.sequence.push_back(StepOf(frameOfStep[i], jiffies[i]));
    }
    std::size_t pixelBytes = 0;
    for (std::uint32_t i = 0; i < frameCount; ++i) {
        // A local string collects the decoder's reason so that the frame number can be put before
        // it, even when the caller passed no `error`.
        std::string reason;
        auto image = ReadCursorImage(icons[i], &reason);
        if (!image) return Fail<Result>(error, "frame " + std::to_string(i) + ": " + reason);
        // The total is tested after each frame, so decoding stops at the first one that passes the
        // limit. Frames of 256 KB fit 64 times into the 16 MB; a 65th is refused.
        pixelBytes += image->rgba.size();
        if (pixelBytes > kMaxAniCursorPixelBytes)
            return Fail<Result>(error, "the " + std::to_string(frameCount) +
                                           " frames take more than " +
                                           std::to_string(kMaxAniCursorPixelBytes >> 20) +
                                           " MB once decoded; a cursor needs far less");
        cursor.frames.push_back(std::move(*image));
    }
    return cursor;
}

std::optional<std::vector<std::uint8_t>> EncodeAniCursor(const AniCursor& cursor,
                                                         std::string* error) {
    using Result = std::vector<std::uint8_t>;
    if (cursor.frames.empty() || cursor.sequence.empty())
        return Fail<Result>(error, "an animated cursor needs at least one frame and one step");
    // The same rule the reader enforces, tested before any picture is encoded.
    for (const AniCursor::Step& step : cursor.sequence)
        if (step.frame >= cursor.frames.size())
            return Fail<Result>(error, "a step shows frame " + std::to_string(step.frame) + " of " +
                                           std::to_string(cursor.frames.size()));
    ByteWriter frames;
    // The list type belongs to the data of the "LIST" chunk, so it goes into this buffer and is
    // counted in that chunk's size.
    Tag(frames, "fram");
    for (std::size_t i = 0; i < cursor.frames.size(); ++i) {
        std::string reason;
        const auto icon = EncodeCursorImage(cursor.frames[i], &reason);
        if (!icon) return Fail<Result>(error, "frame " + std::to_string(i) + ": " + reason);
        Tag(frames, "icon");
        frames.U32(static_cast<std::uint32_t>(icon->size()));
        frames.Bytes(*icon);
        // The pad byte is written after the size and not counted in it, matching what the splitter
        // skips when reading.
        if (icon->size() % 2 == 1) frames.U8(0);
    }

    ByteWriter body;
    // Takes finished data because a chunk's size stands before its content; that is why each part
    // is built in a buffer of its own first.
    const auto chunk = [&body](std::string_view id, std::span<const std::uint8_t> data) {
        Tag(body, id);
        body.U32(static_cast<std::uint32_t>(data.size()));
        body.Bytes(data);
        if (data.size() % 2 == 1) body.U8(0);
    };
    const auto steps = static_cast<std::uint32_t>(cursor.sequence.size());
    ByteWriter header;
    header.U32(kHeaderChunkSize);
    header.U32(static_cast<std::uint32_t>(cursor.frames.size()));
    header.U32(steps);
    for (int i = 0; i < 4; ++i)
        header.U32(0);  // width, height, bits, planes
    // The default rate is the first step's, but the "rate" chunk written below gives every step
    // its own, and the reader prefers that.
    header.U32(cursor.sequence.front().jiffies);
    // The sequence flag is always set, since a "seq " chunk is written even when the frames simply
    // play in order.
    header.U32(kIconFrames | kHasSequence);
    ByteWriter rates, order;
    // The two tables run in parallel: entry i of each belongs to step i.
    for (const AniCursor::Step& step : cursor.sequence) {
        rates.U32(step.jiffies);
        order.U32(static_cast<std::uint32_t>(step.frame));
    }
    chunk("anih", header.Data());
    chunk("rate", rates.Data());
    chunk("seq ", order.Data());
    chunk("LIST", frames.Data());

    ByteWriter file;
    Tag(file, "RIFF");
    // The 4 added are for the "ACON" tag; the "RIFF" tag and this size field itself are not
    // counted.
    file.U32(static_cast<std::uint32_t>(body.Size() + 4));
    Tag(file, "ACON");
    file.Bytes(body.Data());
    return std::move(file.Data());
}

}  // namespace varnok
