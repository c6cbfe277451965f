#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/InputScript.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 16 << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    std::vector<varnok::TimedInput> inputs;
    std::string error;
    varnok::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), inputs,
                             error);
    return 0;
}
