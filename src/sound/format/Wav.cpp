/*
 * Converts between RIFF WAVE bytes and 16-bit PCM sounds. Reading first walks the chunks to find
 * where the format and the sample data lie, then checks the format fields one after another before
 * any sample is converted; the first check that fails ends the read with its reason. Writing lays
 * the fields out in a fixed order and checks nothing, so the caller must pass a sound that fits.
 */
#include "sound/format/Wav.hpp"

#include <cstring>
#include <string_view>

#include "core/ByteReader.hpp"
#include "core/ByteWriter.hpp"

namespace varnok {

namespace {

constexpr std::uint16_t kPcmTag = 1;
constexpr std::uint16_t kExtensibleTag = 0xFFFE;
// The sub-format of an extensible "fmt " chunk that means plain PCM.
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool IsId(std::span<const std::uint8_t> bytes, std::string_view id) {
    return bytes.size() == id.size() && std::memcmp(bytes.data(), id.data(), id.size()) == 0;
}

// Views into the caller's file bytes, not copies. An unset member means the chunk was not met,
// unlike a chunk of size 0: an empty data chunk reads as a sound without samples.
struct Chunks {
    std::optional<std::span<const std::uint8_t>> format;
    std::optional<std::span<const std::uint8_t>> data;
};

// Walks the chunks after "WAVE". A chunk cut short is damage unless both
// chunks the sound needs came before it (players ignore trailing junk too).
const char* FindChunks(std::span<const std::uint8_t> file, Chunks& chunks) {
    ByteReader reader(file);
    // Passes "RIFF", the size field and "WAVE". That size is not consulted; the real length of the
    // file bounds the walk.
    reader.Seek(12);
    while (reader.Remaining() >= 8) {
        const auto id = reader.Bytes(4);
        const std::uint32_t size = reader.U32();
        if (size > reader.Remaining()) {
            if (IsId(id, "data")) return "the data chunk is cut short";
            if (chunks.format && chunks.data) break;
            return "the file ends inside a chunk";
        }
        const auto body = reader.Bytes(size);
        // Chunks start on even offsets, so a 5-byte body takes up 6 bytes. A last chunk without
        // its pad byte is accepted.
        if (size % 2 == 1 && reader.Remaining() > 0) reader.Skip(1);  // the pad byte
        // Of repeated chunks the first counts.
        if (IsId(id, "fmt ") && !chunks.format) chunks.format = body;
        if (IsId(id, "data") && !chunks.data) chunks.data = body;
    }
    if (!chunks.format) return "there is no fmt chunk";
    if (!chunks.data) return "there is no data chunk";
    return nullptr;
}

}  // namespace

std::optional<PcmSound> ReadWav(std::span<const std::uint8_t> file, std::string* error) {
    const auto fail = [error](std::string reason) -> std::optional<PcmSound> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (file.size() < 12 || !IsId(file.first(4), "RIFF") || !IsId(file.subspan(8, 4), "WAVE"))
        return fail("not a RIFF WAVE file");
    Chunks chunks;
    if (const char* reason = FindChunks(file, chunks)) return fail(reason);

    ByteReader format(*chunks.format);
    const std::uint16_t tag = format.U16();
    const std::uint16_t channels = format.U16();
    const std::uint32_t rate = format.U32();
    format.Skip(4);  // bytes per second, implied by the rest
    const std::uint16_t blockAlign = format.U16();
    const std::uint16_t bits = format.U16();
    // One check covers all the reads above, before any of their values is acted on.
    if (format.Failed()) return fail("the fmt chunk is too short");
    bool pcm = tag == kPcmTag;
    // The 8 bytes are the extension's size, the valid bits and the channel mask (2 + 2 + 4); the
    // sub-format follows. When the extension is too short, `pcm` stays false and the file is
    // refused as not PCM.
    if (tag == kExtensibleTag && format.Skip(8)) {
        const auto subFormat = format.Bytes(16);
        pcm = !subFormat.empty() && std::memcmp(subFormat.data(), kPcmSubFormat, 16) == 0;
    }
    if (!pcm) return fail("the samples are not PCM (format tag " + std::to_string(tag) + ")");
    if (bits != 16)
        return fail("the samples have " + std::to_string(bits) + " bits; only 16 are supported");
    if (channels != 1 && channels != 2)
        return fail("the sound has " + std::to_string(channels) +
                    " channels; only 1 and 2 are supported");
    if (blockAlign != 2 * channels)
        return fail("the block alignment " + std::to_string(blockAlign) + " does not fit " +
                    std::to_string(channels) + " channels of 16 bits");
    if (rate == 0) return fail("the sample rate is 0");
    // The block alignment is 2 or 4 by now, so the remainder is defined and the halving below is
    // exact.
    if (chunks.data->size() % blockAlign != 0)
        return fail("the data chunk does not hold a whole number of frames");

    PcmSound sound;
    sound.channels = channels;
    sound.sampleRate = rate;
    sound.samples.resize(chunks.data->size() / 2);
    const std::uint8_t* p = chunks.data->data();
    // Low byte first whatever the host's byte order: FE FF gives 65534, which the cast turns into
    // -2.
    for (std::size_t i = 0; i < sound.samples.size(); ++i, p += 2)
        sound.samples[i] = static_cast<std::int16_t>(p[0] | (p[1] << 8));
    return sound;
}

std::vector<std::uint8_t> WriteWav(const PcmSound& sound) {
    const auto dataSize = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(2 * sound.channels);
    ByteWriter out;
    const auto u16 = [&out](std::uint16_t value) {
        out.U8(static_cast<std::uint8_t>(value));
        out.U8(static_cast<std::uint8_t>(value >> 8));
    };
    out.FixedText("RIFF", 4);
    // What follows this field: "WAVE" (4), the fmt chunk (8 + 16) and the data chunk's header (8),
    // then the samples.
    out.U32(36 + dataSize);
    out.FixedText("WAVEfmt ", 8);
    out.U32(16);
    u16(kPcmTag);
    u16(sound.channels);
    out.U32(sound.sampleRate);
    out.U32(sound.sampleRate * blockAlign);
    u16(blockAlign);
    u16(16);
    out.FixedText("data", 4);
    out.U32(dataSize);
    out.Data().reserve(out.Size() + dataSize);
    for (const std::int16_t sample : sound.samples)
        u16(static_cast<std::uint16_t>(sample));
    return std::move(out.Data());
}

}  // namespace varnok
