#pragma once

#include <cstdint>
#include <filesystem>
#include <set>

namespace varnok {

class Engine;
class Surface;
struct CommandLineOptions;

// The files a run writes: the state dump and the screenshot at its end, as
// --dump-state and --screenshot name them, and those that --dump-at and
// --screenshot-at ask for along the way. A failure to write one is reported
// on stderr at once and makes the run's exit code 1; the run goes on.
class RunOutputs {
  public:
    RunOutputs(const CommandLineOptions& options, const Engine& engine);

    // Writes the files due `ms` after the run's start. `shown` is the frame
    // the window was given last (nullptr: the engine's display).
    void WriteAt(std::uint64_t ms, const Surface* shown);
    // Writes the end-of-run files; only the first call writes.
    void WriteEnd(const Surface* shown);
    bool EndWritten() const { return endWritten_; }

    // Warns of the timed files that were never written because the game
    // ended before their time, `endedAtMs` after the start.
    void ReportMissed(std::uint64_t endedAtMs) const;

    // Every file asked for so far was written.
    bool AllWritten() const { return allWritten_; }

  private:
    void WriteDump(const std::filesystem::path& file, const Surface* shown);
    void WriteScreenshot(const std::filesystem::path& file, const Surface* shown);

    const CommandLineOptions& options_;
    const Engine& engine_;
    std::set<std::uint64_t> dumpsLeft_;
    std::set<std::uint64_t> screenshotsLeft_;
    bool endWritten_ = false;
    bool allWritten_ = true;
};

}  // namespace varnok
