#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Diagnostics.hpp"
#include "engine/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "resources/SettingsStore.hpp"
#include "support/TempFolder.hpp"

namespace varnok::test {

// Encodes UTF-8 script text (lines separated by "\n") as an archive entry:
// Shift-JIS, NUL-separated lines, every byte negated.
std::vector<std::uint8_t> EncodeScriptEntry(const std::string& utf8Text);

// Writes a script archive holding the given scripts (name -> UTF-8 text).
void WriteScriptArchive(const std::filesystem::path& file,
                        const std::vector<std::pair<std::string, std::string>>& scripts);

// A packed picture entry holding `picture` as plain literal tokens: the
// simplest valid encoding, independent of the real encoder.
std::vector<std::uint8_t> LiteralPackedPicture(const Surface& picture);

// A picture of one colour (blue, green, red).
Surface SolidPicture(int width, int height, std::uint8_t blue, std::uint8_t green,
                     std::uint8_t red);

// Writes a media-layout archive.
void WriteMediaArchive(
    const std::filesystem::path& file,
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries);

// A game folder with the given scripts and a headless engine to play it,
// with settings kept in memory.
class TestGame {
  public:
    explicit TestGame(std::initializer_list<std::pair<std::string, std::string>> scripts,
                      const std::string& config = DefaultConfig());
    static std::string DefaultConfig();

    // FormCreate and the first idle pass (which starts "main").
    void Start();
    // Runs the main loop until the virtual clock has advanced by `ms`.
    void RunFor(std::uint64_t ms);
    void Click(int x = 400, int y = 300);
    // Queues a mouse event at the current virtual time and lets the loop
    // take it, 30 ms being long enough for any screen to answer.
    void SendMouse(InputEvent::Kind kind, int x, int y, MouseButton button = MouseButton::Left);

    Engine& engine() { return *engine_; }
    HeadlessPlatform& platform() { return platform_; }
    int V(int i) { return engine_->state.variables.V(i); }
    int S(int i) { return engine_->state.variables.S(i); }

    TempFolder folder;
    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings{diagnostics};

  private:
    HeadlessPlatform platform_{settings};
    std::unique_ptr<Engine> engine_;
};

}  // namespace varnok::test
