#pragma once

namespace varnok {

// Catches SIGTERM, SIGINT and SIGHUP (logout, shutdown, a process manager,
// Ctrl+C) while it lives, so that the engine can end cleanly at its next
// look at the platform instead of dying in the middle of writing a file or
// asking its quit question. The handler only records the signal; everything
// else happens in the main loop. Restores the previous handlers when it
// goes. One at a time per process.
class TerminationSignals {
  public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The signal caught (0 when none was); readable without an instance.
    static int Received();
};

}  // namespace varnok
