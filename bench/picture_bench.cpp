// Picture decoding: a packed 800 x 600 picture against zlib inflating the same
// pixels, and a JPEG entry through LoadPicture against the JPEG library alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/format/PackedPicture.hpp"
#include "resources/ArchiveSet.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "resources/format/GameConfig.hpp"

namespace varnok {
namespace {

// Decodes one synthetic picture four ways and rates each by the pixel bytes it produces, not by
// the packed bytes it reads, so that formats of different packed size stay comparable. Each input
// is encoded before the timed loop, and the output buffer is reused between passes. The picture
// comes from a fixed seed, so every benchmark works on the same pixels. The two JPEG benchmarks
// share a fixture that puts the compressed picture both in memory and in an archive on disk.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Something like a game background: smooth gradients with a little noise, a
// sun, a flat-coloured building and a striped awning.
Surface MakeTestPicture() {
    Surface picture(kWidth, kHeight);
    std::uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 22695477 + 1;
            // Takes the high bits, as the low bits of such a generator repeat quickly. The result
            // is -2 to 2, added alike to all three channels of the background; the shapes below
            // stay free of noise.
            const int noise = static_cast<int>((seed >> 16) % 5) - 2;
            int blue = 255 - y * 200 / kHeight + noise;
            int green = 120 + x * 80 / kWidth - y * 60 / kHeight + noise;
            int red = 60 + y * 150 / kHeight + noise;
            const double sun = std::hypot(x - 620.0, y - 140.0);
            // Green runs from 210 at the centre to 224 at the rim (59 / 4 = 14).
            if (sun < 60) blue = 40, green = 210 + static_cast<int>(sun) / 4, red = 250;
            if (x >= 100 && x < 380 && y >= 260 && y < 600) {
                blue = 90, green = 100, red = 110;
                // Windows of 24 x 34 in cells of 40 x 60, counted from the building's corner: x =
                // 100 to 123 is window, 124 to 139 wall. The 280-pixel front holds seven columns.
                if ((x - 100) % 40 < 24 && (y - 260) % 60 < 34) blue = 200, green = 230, red = 240;
            }
            if (x >= 80 && x < 400 && y >= 230 && y < 260) {
                const bool stripe = (x / 20) % 2 == 0;
                blue = stripe ? 230 : 30, green = stripe ? 230 : 40, red = stripe ? 230 : 200;
            }
            // Bytes are stored blue, green, red, which is why the JPEG calls below pass TJPF_BGR.
            // Clamping matters at the top row, where blue is 255 plus noise and would wrap to a
            // dark value.
            std::uint8_t* p = picture.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(std::clamp(blue, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(green, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(red, 0, 255));
        }
    return picture;
}

std::vector<std::uint8_t> CompressJpeg(const Surface& picture) {
    tjhandle handle = tjInitCompress();
    // A null pointer with size 0 lets the library allocate the output, so it must be released with
    // tjFree, and only after the bytes are copied out.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // The pitch of 0 means tightly packed rows of width * 3 bytes.
    tjCompress2(handle, picture.Bytes().data(), picture.Width(), 0, picture.Height(), TJPF_BGR,
                &jpeg, &size, TJSAMP_420, 90, 0);
    std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

void BM_DecodePackedPicture(benchmark::State& state) {
    const Surface picture = MakeTestPicture();
    const std::vector<std::uint8_t> entry = EncodePackedPicture(picture);
    Surface target;
    std::string error;
    for (auto _ : state) {
        if (!DecodePackedPicture(entry, target, &error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(target.Row(0));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(picture.ByteSize()));
    state.counters["entry_bytes"] = static_cast<double>(entry.size());
    state.counters["stages"] = entry[2];
}
BENCHMARK(BM_DecodePackedPicture)->Unit(benchmark::kMillisecond);

void BM_InflateZlibLevel6Reference(benchmark::State& state) {
    const Surface picture = MakeTestPicture();
    // compressBound gives the worst-case size for the buffer; compress2 then overwrites packedSize
    // with the real length. From there on packedSize, not packed.size(), is the length of the
    // data.
    uLongf packedSize = compressBound(picture.ByteSize());
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, picture.Bytes().data(), picture.ByteSize(), 6);
    std::vector<std::uint8_t> pixels(picture.ByteSize());
    for (auto _ : state) {
        // uncompress reads this as the room available and overwrites it with the length produced,
        // so it is set afresh for every pass.
        uLongf size = pixels.size();
        if (uncompress(pixels.data(), &size, packed.data(), packedSize) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(picture.ByteSize()));
    state.counters["entry_bytes"] = static_cast<double>(packedSize);
}
BENCHMARK(BM_InflateZlibLevel6Reference)->Unit(benchmark::kMillisecond);

// A game folder holding the test picture as a JPEG entry, removed afterwards.
class JpegArchive : public benchmark::Fixture {
  public:
    // The library calls this before each run of a benchmark and TearDown after it, outside the
    // timed loop, so every run gets a folder of its own.
    void SetUp(const benchmark::State&) override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "varnok-bench-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the path is taken from pattern only
        // after the call. If it fails, nothing is written or opened.
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        jpeg = CompressJpeg(MakeTestPicture());
        std::string error;
        // The entry is stored in lower case while the benchmark asks for BENCH_BG, so loading
        // relies on names matching regardless of case.
        const ArchiveInput entries[] = {{"bench_bg", jpeg}};
        const auto archive = BuildArchive(IndexLayout::Media, 16, entries, &error);
        if (archive) WriteFileAtomically(folder_ / "vk_gjp.vnk", *archive);
        // Must follow the write, as the archive has to be in the folder when it is opened.
        archives.OpenMediaArchives(folder_, "NULL", GameConfig{}, diagnostics);
    }
    void TearDown(const benchmark::State&) override {
        // With an error code, remove_all reports a failure here instead of throwing. The empty
        // check covers a folder that was never made.
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

    // The same bytes as the archive entry, so the reference decodes exactly what the loader does.
    std::vector<std::uint8_t> jpeg;
    CollectingDiagnostics diagnostics;
    ArchiveSet archives;

  private:
    std::filesystem::path folder_;
};

BENCHMARK_DEFINE_F(JpegArchive, LoadPictureJpegEntry)(benchmark::State& state) {
    // The engine's loader: the archive entry read and decoded as a script's
    // gra command does it.
    PictureLoader loader(archives, diagnostics);
    Surface target;
    for (auto _ : state) {
        if (!loader.Load("BENCH_BG", target)) state.SkipWithError("the picture did not load");
        benchmark::DoNotOptimize(target.Row(0));
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 3);
    state.counters["entry_bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK_REGISTER_F(JpegArchive, LoadPictureJpegEntry)->Unit(benchmark::kMillisecond);

// Decodes straight from memory, with no archive lookup or file read, so the gap to
// LoadPictureJpegEntry is what the loader adds around the JPEG library.
BENCHMARK_DEFINE_F(JpegArchive, TjDecompressReference)(benchmark::State& state) {
    tjhandle handle = tjInitDecompress();
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 3);
    for (auto _ : state) {
        if (tjDecompress2(handle, jpeg.data(), jpeg.size(), pixels.data(), kWidth, kWidth * 3,
                          kHeight, TJPF_BGR, 0) != 0)
            state.SkipWithError("tjDecompress2 failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    tjDestroy(handle);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 3);
}
BENCHMARK_REGISTER_F(JpegArchive, TjDecompressReference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnok
