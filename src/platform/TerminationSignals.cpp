#include "platform/TerminationSignals.hpp"

#include <array>
#include <csignal>

namespace varnok {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// A signal handler can reach nothing but a process-wide flag; this is the
// one place that holds it.
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void RecordSignal(int number) {
    receivedSignal = number;
}

std::array<struct sigaction, kSignals.size()> previousActions{};

}  // namespace

TerminationSignals::TerminationSignals() {
    receivedSignal = 0;
    struct sigaction action {};
    action.sa_handler = RecordSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait returns, and the loop around it looks.
    action.sa_flags = 0;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &previousActions[i]);
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previousActions[i], nullptr);
}

int TerminationSignals::Received() {
    return receivedSignal;
}

}  // namespace varnok
