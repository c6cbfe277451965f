// WADY decoding, both codecs, against libvorbisfile decoding the same ten
// seconds of 44,100 Hz stereo from an Ogg Vorbis stream made at set-up.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "sound/format/VorbisEncode.hpp"
#include "sound/format/Wady.hpp"
#include "sound/format/WadyEncoder.hpp"

namespace varnok {
namespace {

constexpr std::uint32_t kRate = 44100;
// A frame is one sample for each channel, so ten seconds make 441,000 frames, or 882,000 stereo
// samples.
constexpr std::size_t kFrames = kRate * 10;

// Something like music: a slow chord, a melody sweeping up and down, and a
// little noise, different in each channel.
PcmSound MakeTestSound() {
    PcmSound sound{2, kRate, {}};
    sound.samples.reserve(kFrames * 2);
    // A fixed seed gives the same noise on every run, so object sizes and signal-to-noise figures
    // can be compared between runs.
    std::uint32_t seed = 12345;
    for (std::size_t f = 0; f < kFrames; ++f) {
        const double t = double(f) / kRate;
        for (int c = 0; c < 2; ++c) {
            seed = seed * 22695477 + 1;
            // Bits 16 to 30 of the seed give 0 to 32767; dividing by 16384 and taking away 1
            // brings that to -1 up to just under 1, then to one hundredth of full scale.
            const double noise = (double((seed >> 16) & 0x7FFF) / 16384 - 1) * 0.01;
            const double melody = std::sin(2 * M_PI * (440 + 200 * std::sin(t * (1 + c))) * t);
            const double chord = std::sin(2 * M_PI * 110 * t) + 0.5 * std::sin(2 * M_PI * 165 * t) +
                                 0.3 * std::sin(2 * M_PI * (220 + c) * t);
            // The peaks add up to at most 0.25 * 1.8 + 0.2 + 0.01 = 0.66, about 21,626 after
            // scaling, so the cast to 16 bits needs no clamp. Louder parts would have to keep the
            // sum below 1.
            const double value = 0.25 * chord + 0.2 * melody + noise;
            sound.samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
        }
    }
    return sound;
}

// Members are initialised in the order they are declared: the sound must stay first, because the
// three encodings read it.
struct TestAudio {
    PcmSound sound = MakeTestSound();
    WadyEncoding ramp = *EncodeWadyRamp(sound);
    WadyEncoding delta = *EncodeWadyDelta(sound);
    std::vector<std::uint8_t> vorbis = *EncodeVorbis(sound, 0.4f);
};

// Encoding takes a few seconds; every benchmark shares one copy.
const TestAudio& Audio() {
    // Built on the first call. The benchmarks call this before their timing loops, which keeps the
    // encoding out of the measured time.
    static const TestAudio audio;
    return audio;
}

// Items are single samples, both channels counted, so the items per second compare directly with
// those of the Vorbis reference.
void Report(benchmark::State& state, std::size_t objectBytes, double snrDb) {
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(Audio().sound.samples.size()));
    state.counters["object_bytes"] = static_cast<double>(objectBytes);
    state.counters["snr_db"] = snrDb;
}

void BM_DecodeWadyRamp(benchmark::State& state) {
    const TestAudio& audio = Audio();
    for (auto _ : state) {
        auto samples = DecodeWadyRamp(audio.ramp.object);
        benchmark::DoNotOptimize(samples->data());
    }
    Report(state, audio.ramp.object.size(), audio.ramp.snrDb);
}
BENCHMARK(BM_DecodeWadyRamp)->Unit(benchmark::kMillisecond);

void BM_DecodeWadyDelta(benchmark::State& state) {
    const TestAudio& audio = Audio();
    for (auto _ : state) {
        auto samples = DecodeWadyDelta(audio.delta.object);
        benchmark::DoNotOptimize(samples->data());
    }
    Report(state, audio.delta.object.size(), audio.delta.snrDb);
}
BENCHMARK(BM_DecodeWadyDelta)->Unit(benchmark::kMillisecond);

// As the music streamer decodes: one second at a time into a buffer it keeps.
void BM_DecodeDeltaFramesOneSecondAtATime(benchmark::State& state) {
    const TestAudio& audio = Audio();
    // DecodeDeltaFrames takes bare codes, so the header is skipped here; the whole-object decoders
    // are handed it too.
    const auto codes = std::span(audio.delta.object).subspan(kWadyHeaderSize);
    std::vector<std::int16_t> second(kRate * 2);
    for (auto _ : state) {
        // The predictors carry the decoder's state from one second to the next, so they live
        // outside the inner loop; each iteration starts again from fresh ones.
        DeltaPredictors predictors;
        for (std::size_t at = 0; at < codes.size(); at += second.size()) {
            // The last piece may be shorter than a second, and a subspan must not reach past the
            // end of the codes.
            DecodeDeltaFrames(codes.subspan(at, std::min(second.size(), codes.size() - at)), 2,
                              audio.delta.deltaScale, predictors, false, second);
            benchmark::DoNotOptimize(second.data());
        }
    }
    Report(state, audio.delta.object.size(), audio.delta.snrDb);
}
BENCHMARK(BM_DecodeDeltaFramesOneSecondAtATime)->Unit(benchmark::kMillisecond);

// Borrows the bytes, which must outlive it. The position never passes their end: reads are cut to
// what is left and seeks beyond it are refused, so the subtraction in ReadMemory cannot wrap.
struct MemoryStream {
    const std::vector<std::uint8_t>* bytes;
    std::size_t position = 0;
};

std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    const std::size_t bytes = std::min(size * count, stream->bytes->size() - stream->position);
    std::memcpy(into, stream->bytes->data() + stream->position, bytes);
    stream->position += bytes;
    return bytes;
}

// The target is worked out in signed arithmetic so that one before the start is seen as negative.
// A refused seek leaves the position alone; seeking exactly to the end is allowed, which
// vorbisfile needs to find the length.
int SeekMemory(void* source, ogg_int64_t offset, int origin) {
    auto* stream = static_cast<MemoryStream*>(source);
    const ogg_int64_t base = origin == SEEK_SET   ? 0
                             : origin == SEEK_CUR ? static_cast<ogg_int64_t>(stream->position)
                                                  : static_cast<ogg_int64_t>(stream->bytes->size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream->bytes->size())) return -1;
    stream->position = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

// The reference: open the stream from memory and read it whole as 16-bit
// samples, as the engine does with Vorbis voices and music.
void BM_VorbisFileDecodeReference(benchmark::State& state) {
    const TestAudio& audio = Audio();
    // The null entry is the close callback: ov_clear then leaves the source alone, as the bytes
    // belong to the shared audio.
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    std::vector<char> pcm(audio.sound.samples.size() * 2 + 8192);
    for (auto _ : state) {
        MemoryStream stream{&audio.vorbis};
        OggVorbis_File file;
        if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) < 0) {
            state.SkipWithError("ov_open_callbacks failed");
            break;
        }
        std::size_t filled = 0;
        int section = 0;
        long got = 0;
        // One ov_read call returns only a small part of the stream, hence the loop. Zero means the
        // end and a negative value an error; both stop it. The arguments 0, 2, 1 ask for
        // little-endian, 16-bit, signed samples.
        while (filled < pcm.size() &&
               (got = ov_read(&file, pcm.data() + filled, static_cast<int>(pcm.size() - filled), 0,
                              2, 1, &section)) > 0)
            filled += static_cast<std::size_t>(got);
        ov_clear(&file);
        benchmark::DoNotOptimize(pcm.data());
    }
    // Set here and not through Report, since no signal-to-noise figure is kept for the Vorbis
    // stream.
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(audio.sound.samples.size()));
    state.counters["object_bytes"] = static_cast<double>(audio.vorbis.size());
}
BENCHMARK(BM_VorbisFileDecodeReference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnok
