#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/SoundFixtures.hpp"
#include "support/TestGame.hpp"

namespace varnok::test {

using ArchiveEntries = std::vector<std::pair<std::string, Bytes>>;

// A headless game with a sound device (unless asked otherwise) and the
// given media archives beside its scripts, started and idle.
struct SoundGameOptions {
    bool device = true;
    std::uint32_t deviceRate = 48000;
    bool capture = false;
};

std::unique_ptr<TestGame> StartSoundGame(
    const std::string& mainScript,
    const std::vector<std::pair<std::string, ArchiveEntries>>& archives,
    const SoundGameOptions& options = {});

// The slot calls the headless device recorded of one kind.
std::vector<SoundCall> CallsOfKind(const HeadlessPlatform& platform, SoundCall::Kind kind);
// The names started, in order, with the slot each went to ("1:SE01").
std::vector<std::string> StartedNames(const HeadlessPlatform& platform);

}  // namespace varnok::test
