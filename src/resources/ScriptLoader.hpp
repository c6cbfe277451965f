#pragma once

#include <string_view>

namespace varnok {

class Engine;

enum class ScriptTarget {
    Main,  // the interpreter's buffer
    Data,  // the data-script buffer read by line-oriented data files
};

// Loads a script from the script archives ("vk_data2.vnk" before
// "vk_data.vnk") into a buffer, undoing the stored byte transform. Returns
// false, changing nothing, when neither archive has the name, the entry cannot
// be read, or it does not fit the buffer.
bool LoadScript(Engine& engine, std::string_view name, ScriptTarget target);

}  // namespace varnok
