#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<varnok::TimedInput> inputs;
    std::string error;
    varnok::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), inputs,
                             error);
    return 0;
}
