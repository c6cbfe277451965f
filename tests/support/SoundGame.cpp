/*
 * Sets up a started game for sound tests and filters the calls its headless platform has recorded,
 * keeping them in recorded order.
 */
#include "support/SoundGame.hpp"

namespace varnok::test {

std::unique_ptr<TestGame> StartSoundGame(
    const std::string& mainScript,
    const std::vector<std::pair<std::string, ArchiveEntries>>& archives,
    const SoundGameOptions& options) {
    auto game = std::make_unique<TestGame>(
        std::initializer_list<std::pair<std::string, std::string>>{{"main", mainScript}});
    // Archives and device options must be in place before Start, which already runs the engine's
    // first pass and with it the start of the main script.
    for (const auto& [file, entries] : archives)
        WriteMediaArchive(game->folder / file, entries);
    game->platform().audioOutput = options.device;
    game->platform().audioRate = options.deviceRate;
    game->platform().captureAudio = options.capture;
    game->Start();
    return game;
}

std::vector<SoundCall> CallsOfKind(const HeadlessPlatform& platform, SoundCall::Kind kind) {
    std::vector<SoundCall> calls;
    for (const SoundCall& call : platform.soundCalls)
        if (call.kind == kind) calls.push_back(call);
    return calls;
}

std::vector<std::string> StartedNames(const HeadlessPlatform& platform) {
    std::vector<std::string> names;
    for (const SoundCall& call : CallsOfKind(platform, SoundCall::Kind::Started))
        names.push_back(std::to_string(call.slot) + ":" + call.name);
    return names;
}

}  // namespace varnok::test
