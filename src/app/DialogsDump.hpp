#pragma once

#include <string>
#include <string_view>

namespace varnok {

class Engine;

// The state dump's fields of the choices, the yes/no question and the
// notice band, each line ending in ",\n". `appendString` writes a JSON string.
void AppendDialogs(std::string& out, const Engine& engine,
                   void (*appendString)(std::string&, std::string_view));

}  // namespace varnok
