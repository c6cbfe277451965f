#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnok::fuzz {

// One fuzz target built into the replay program: its source's entry points
// under names of their own (the build renames them per source), the
// initialiser null when the target has none.
struct ReplayTarget {
    const char* name;
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
    int (*initialize)(int* argc, char*** argv);
};

// Every target, from the table the build writes.
const std::vector<ReplayTarget>& ReplayTargets();

}  // namespace varnok::fuzz
