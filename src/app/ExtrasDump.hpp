#pragma once

#include <string>
#include <string_view>

namespace varnok {

class Engine;

// The state dump's fields of the screens beside the story (the selection
// tree, the CG viewer), each line ending in ",\n". `appendString` writes a
// JSON string.
void AppendExtras(std::string& out, const Engine& engine,
                  void (*appendString)(std::string&, std::string_view));

}  // namespace varnok
