#pragma once

#include <string>
#include <string_view>

namespace varnok {

class Engine;

// The state dump's "developer" field: the developer panel and the tools it
// shows, or null in the game mode. The line ends in ",\n".
void AppendDeveloperDump(std::string& out, const Engine& engine,
                         void (*appendString)(std::string&, std::string_view));

}  // namespace varnok
