#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "save/format/SlotFile.hpp"
#include "save/format/SlotFileCheck.hpp"

// Slot files are exactly 220,738 bytes: run with -max_len=220738 and a seed
// of one real slot for the fuzzer to reach past the size check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto slot = varnok::ParseSlotFile(bytes, &error);
    if (!slot) return 0;
    (void)varnok::ValidateSlotFile(*slot);
    const auto written = varnok::SerializeSlotFile(*slot);
    if (written.size() != size || !std::equal(written.begin(), written.end(), bytes.begin()))
        std::abort();
    return 0;
}
