/*
 * Parses arbitrary bytes as a game configuration and drops the result unchecked.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/Diagnostics.hpp"
#include "resources/format/GameConfig.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Local to the run, so messages don't pile up from input to input.
    varnok::CollectingDiagnostics diagnostics;
    const auto config =
        varnok::ParseGameConfig(std::span<const std::uint8_t>(data, size), diagnostics);
    (void)config;
    return 0;
}
