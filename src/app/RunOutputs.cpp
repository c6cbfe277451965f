/*
 * Writes a run's state dumps and screenshots and keeps track of which timed ones are still due.
 * The pending times sit in two sets that WriteAt empties bit by bit, and ReportMissed names what
 * remains in them. Failures end up in one flag, which is never set back to true.
 */
#include "app/RunOutputs.hpp"

#include <cstdio>
#include <string>

#include "app/CommandLine.hpp"
#include "app/StateDump.hpp"
#include "core/Files.hpp"
#include "engine/Engine.hpp"
#include "graphics/format/Png.hpp"

namespace varnok {

namespace {

void Complain(const std::string& message) {
    std::fprintf(stderr, "varnok: %s\n", message.c_str());
}

}  // namespace

// The options and the engine are kept by reference and must outlive this object. The times are
// copied into sets, so crossing them off leaves the options unchanged.
RunOutputs::RunOutputs(const CommandLineOptions& options, const Engine& engine)
    : options_(options),
      engine_(engine),
      dumpsLeft_(options.dumpAtMs.begin(), options.dumpAtMs.end()),
      screenshotsLeft_(options.screenshotAtMs.begin(), options.screenshotAtMs.end()) {}

// A time matches only exactly: a call with 1499 or 1501 does not write the file due at 1500.
// Erasing it means that a repeated call with the same time writes nothing.
void RunOutputs::WriteAt(std::uint64_t ms, const Surface* shown) {
    if (dumpsLeft_.erase(ms) != 0 && options_.stateDumpFile)
        WriteDump(TimedOutputPath(*options_.stateDumpFile, ms), shown);
    if (screenshotsLeft_.erase(ms) != 0 && options_.screenshotFile)
        WriteScreenshot(TimedOutputPath(*options_.screenshotFile, ms), shown);
}

void RunOutputs::WriteEnd(const Surface* shown) {
    if (endWritten_) return;
    // Set before the writes, so a failed file is not tried again by a later call.
    endWritten_ = true;
    if (options_.stateDumpFile) WriteDump(*options_.stateDumpFile, shown);
    if (options_.screenshotFile) WriteScreenshot(*options_.screenshotFile, shown);
}

void RunOutputs::ReportMissed(std::uint64_t endedAtMs) const {
    const auto report = [endedAtMs](const std::set<std::uint64_t>& left,
                                    const std::filesystem::path& file) {
        for (const std::uint64_t ms : left)
            Complain("the game ended at " + std::to_string(endedAtMs) + " ms, before " +
                     TimedOutputPath(file, ms).string() + " was due");
    };
    if (options_.stateDumpFile) report(dumpsLeft_, *options_.stateDumpFile);
    if (options_.screenshotFile) report(screenshotsLeft_, *options_.screenshotFile);
}

void RunOutputs::WriteDump(const std::filesystem::path& file, const Surface* shown) {
    if (auto error = WriteFileAtomically(file, StateDumpJson(engine_, shown)); !error.empty()) {
        Complain("cannot write the state dump: " + error);
        allWritten_ = false;
    }
}

void RunOutputs::WriteScreenshot(const std::filesystem::path& file, const Surface* shown) {
    std::string error;
    const auto png = EncodePng(shown ? *shown : engine_.display.Visible(), &error);
    // An empty `png` means that encoding failed, and `error` then keeps the encoder's reason.
    // Otherwise it takes the result of the write, where an empty string means success.
    if (!png.empty()) error = WriteFileAtomically(file, png);
    if (png.empty() || !error.empty()) {
        Complain("cannot write the screenshot: " + (error.empty() ? "PNG encoding failed" : error));
        allWritten_ = false;
    }
}

}  // namespace varnok
