#include "resources/ScriptLoader.hpp"

#include <algorithm>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "resources/ArchiveSet.hpp"

namespace varnok {

std::optional<std::vector<std::uint8_t>> ScriptLoader::Read(std::string_view name) {
    const std::string upper = sjis::UpperCase(name);
    const auto location = archives_.Find(ArchiveFamily::Scripts, upper);
    if (!location) return std::nullopt;
    if (static_cast<std::size_t>(location->size) > kScriptBufferSize) {
        diagnostics_.Warning("script \"" + sjis::ToUtf8(name) + "\" is " +
                             std::to_string(location->size) +
                             " bytes, more than the 262144 a script may have; not loaded");
        return std::nullopt;
    }
    auto bytes = archives_.Read(*location);
    if (!bytes) {
        diagnostics_.Warning(archives_.PathOf(location->archive).string() +
                             ": cannot read script \"" + sjis::ToUtf8(name) + "\"");
        return std::nullopt;
    }
    TransformScriptBytes(*bytes);
    return bytes;
}

bool ScriptLoader::LoadData(std::string_view name) {
    const auto bytes = Read(name);
    if (!bytes) return false;
    std::copy(bytes->begin(), bytes->end(), data.text.begin());
    data.size = static_cast<std::int32_t>(bytes->size());
    data.readPosition = 0;
    return true;
}

}  // namespace varnok
