#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// Where warnings about damaged or unusual game data go. The engine writes them
// to the terminal; tests collect them.
class Diagnostics {
  public:
    virtual ~Diagnostics() = default;
    virtual void Warning(std::string_view utf8Message) = 0;
};

class StderrDiagnostics final : public Diagnostics {
  public:
    void Warning(std::string_view utf8Message) override;
};

class CollectingDiagnostics final : public Diagnostics {
  public:
    void Warning(std::string_view utf8Message) override { messages.emplace_back(utf8Message); }
    bool Contains(std::string_view fragment) const;
    std::vector<std::string> messages;
};

}  // namespace varnok
