#pragma once

#include <string>

namespace varnok {

class Engine;

// The state dump's "settings" field: which settings view is open ("none",
// "dialog" or "configScreen") and the values it shows.
std::string SettingsDumpJson(const Engine& engine);

}  // namespace varnok
