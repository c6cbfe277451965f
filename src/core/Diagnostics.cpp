/*
 * Sends warnings to stderr as prefixed lines and searches the collected ones, byte for byte.
 */
#include "core/Diagnostics.hpp"

#include <cstdio>

namespace varnok {

void StderrDiagnostics::Warning(std::string_view utf8Message) {
    // The precision bounds the read, since a string_view need not end in NUL.
    std::fprintf(stderr, "varnok: warning: %.*s\n", static_cast<int>(utf8Message.size()),
                 utf8Message.data());
}

bool CollectingDiagnostics::Contains(std::string_view fragment) const {
    for (const auto& message : messages)
        if (message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace varnok
