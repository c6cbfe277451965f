#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "save/format/RecollectionFile.hpp"
#include "save/format/SystemData.hpp"

namespace {

void ExpectSameBytes(const std::vector<std::uint8_t>& written,
                     std::span<const std::uint8_t> bytes) {
    if (written.size() != bytes.size() ||
        !std::equal(written.begin(), written.end(), bytes.begin()))
        std::abort();
}

}  // namespace

// "save0.dat" and "kaiso.dat": anything that parses must be written back
// byte for byte. A checksum is hard to hit by chance, so the corpus holds
// "save0.dat" files the writer made.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    if (const auto system = varnok::ParseSystemData(bytes, &error)) {
        ExpectSameBytes(varnok::SerializeSystemData(*system), bytes);
        varnok::SystemDataFile memory;
        varnok::MergeSystemData(*system, memory);
        (void)varnok::DisplayCounter(memory);
    }
    if (const auto slots = varnok::ParseRecollectionFile(bytes, &error))
        ExpectSameBytes(varnok::SerializeRecollectionFile(*slots), bytes);
    return 0;
}
