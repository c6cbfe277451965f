/*
 * Turns a complete Ogg Vorbis stream held in memory into trimmed 16-bit samples. DecodeVorbis
 * wraps the caller's bytes in a MemoryStream, and vorbisfile pulls them through the four
 * callbacks, which share its read position. The stream's header values are checked before the
 * output is allocated. Decoding then fills a zeroed buffer, and TrimmedVorbisLength decides how
 * much of it is kept.
 */
#include "sound/format/VorbisDecode.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace varnok {

namespace {

// The largest decoded sound the engine holds in memory: about 25 minutes of
// 44,100 Hz stereo, as for WADY sounds. A longer stream is taken for damage.
constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t{256} << 20;

// The entry's bytes as the file vorbisfile reads through its callbacks.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t ReadMemory(void* destination, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    // SeekMemory can leave the position beyond the end, so this test also keeps the subtraction
    // below from wrapping around.
    if (size == 0 || count == 0 || stream.position >= stream.bytes.size()) return 0;
    const std::size_t wanted = size * count;
    const std::size_t copied = std::min(wanted, stream.bytes.size() - stream.position);
    std::memcpy(destination, stream.bytes.data() + stream.position, copied);
    stream.position += copied;
    return copied / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int origin) {
    auto& stream = *static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    switch (origin) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = static_cast<ogg_int64_t>(stream.position);
            break;
        case SEEK_END:
            base = static_cast<ogg_int64_t>(stream.bytes.size());
            break;
        default:
            return -1;
    }
    const ogg_int64_t target = base + offset;
    if (target < 0) return -1;
    stream.position = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

// The stream belongs to the caller; nothing to free.
int CloseMemory(void*) {
    return 0;
}

}  // namespace

std::size_t TrimmedVorbisLength(std::span<const std::uint8_t> pcm) {
    const std::size_t size = pcm.size();
    if (size <= kVorbisTrimThreshold) return size;
    // `length` marks the 4-byte group under test, and that group is cut too, whatever it holds.
    // With 40,000 bytes of which the last 8 are zero, it goes 39,996, 39,992, 39,988 and stops
    // there, so 12 bytes go. Starting at size - 4 keeps `length + 3` inside the buffer.
    std::size_t length = size - 4;
    while (length > size / 2 && pcm[length] == 0 && pcm[length + 1] == 0 && pcm[length + 2] == 0 &&
           pcm[length + 3] == 0)
        length -= 4;
    return length;
}

std::optional<DecodedVorbis> DecodeVorbis(std::span<const std::uint8_t> bytes) {
    MemoryStream stream{bytes};
    const ov_callbacks callbacks{ReadMemory, SeekMemory, CloseMemory, TellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) < 0) return std::nullopt;
    // Declared after the open succeeded, so ov_clear runs on every later return, while `stream` is
    // still alive for the close callback.
    struct Closer {
        OggVorbis_File& file;
        ~Closer() { ov_clear(&file); }
    } closer{file};

    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    // ov_pcm_total reports failure as a negative number, which the frame test catches along with
    // an empty stream.
    if (info == nullptr || frames <= 0 || info->rate <= 0 || info->channels < 1 ||
        info->channels > 2)
        return std::nullopt;
    const auto channels = static_cast<std::uint64_t>(info->channels);
    const std::uint64_t size = 2 * channels * static_cast<std::uint64_t>(frames);
    if (size > kMaxDecodedBytes) return std::nullopt;

    // Decoded straight into 16-bit samples of the machine's byte order.
    DecodedVorbis sound;
    sound.channels = static_cast<std::uint16_t>(info->channels);
    sound.rate = static_cast<std::uint32_t>(info->rate);
    sound.samples.assign(static_cast<std::size_t>(size / 2), 0);
    const std::span<std::uint8_t> pcm(reinterpret_cast<std::uint8_t*>(sound.samples.data()),
                                      static_cast<std::size_t>(size));
    constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
    std::size_t filled = 0;
    int section = 0;
    while (filled < pcm.size()) {
        // ov_read takes the room as an int and may deliver less than asked, hence the cap and the
        // loop.
        const int room = static_cast<int>(std::min<std::size_t>(pcm.size() - filled, 1 << 20));
        const long got = ov_read(&file, reinterpret_cast<char*>(pcm.data() + filled), room,
                                 kBigEndian, /*word=*/2, /*sgned=*/1, &section);
        // Zero is the end of the stream and a negative value an error; both keep what was decoded
        // so far.
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    // The trim works in bytes, so its result is halved. It is computed before resize touches the
    // samples that `pcm` views.
    sound.samples.resize(TrimmedVorbisLength(pcm) / 2);
    return sound;
}

}  // namespace varnok
