#include "platform/Platform.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/TerminationSignals.hpp"

namespace varnok {

std::uint32_t Platform::WallClockSeconds() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

std::string Platform::LoginName() {
    // The account of the process first: LOGNAME and USER can be set to
    // anything, and are only a fallback.
    if (const passwd* account = getpwuid(geteuid()); account && account->pw_name)
        return account->pw_name;
    for (const char* variable : {"LOGNAME", "USER"})
        if (const char* name = std::getenv(variable); name && *name) return name;
    return {};
}

void SleepUntil(Platform& platform, std::uint64_t start, std::uint64_t length) {
    const std::uint64_t now = platform.NowMs();
    if (now < start + length) platform.SleepMs(static_cast<std::uint32_t>(start + length - now));
}

bool Platform::TerminationRequested() {
    return TerminationSignals::Received() != 0;
}

}  // namespace varnok
