#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/effects/EffectParts.hpp"

namespace varnok {

class Diagnostics;
class MovieDecoder;
class SoundSystem;

// movie: a video file of the game folder played in place of the screen,
// with its sound. Starting it sets the busy flag and returns; the timer and
// the idle passes then show its frames, and the timer ends it when it has
// played out, or a click does once a grace period of 20 ticks has passed. A
// file that is missing, or that cannot be decoded, is skipped with a
// warning naming it.
class MoviePlayer {
  public:
    static constexpr int kGraceTicks = 20;
    static constexpr int kSoundRate = 44100;
    // Longer sound tracks than this are left out: they are decoded whole.
    static constexpr std::int64_t kMaxSoundSeconds = 15 * 60;

    struct Parts {
        const std::filesystem::path& gameFolder;
        SoundSystem& sound;
        Diagnostics& diagnostics;
    };
    MoviePlayer(const EffectParts& effects, const Parts& parts);
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // True when the movie started.
    bool Start(std::string_view nameFromScript);
    bool Playing() const { return decoder_ != nullptr; }
    const std::string& Name() const { return name_; }
    int GraceTicks() const { return grace_; }

    // Shows the frame that is due.
    void ShowDueFrame();
    // The timer's watch: counts the grace period down, then ends a movie
    // that has played out.
    void Tick();
    // A click on the movie; true when it ended the movie.
    bool Click();
    void Stop();

  private:
    void LoadSound();

    EffectParts effects_;
    Parts parts_;
    std::unique_ptr<MovieDecoder> decoder_;
    std::string name_;
    std::uint64_t startMs_ = 0;
    int grace_ = 0;
    bool wasBusy_ = false;
};

}  // namespace varnok
