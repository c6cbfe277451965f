/*
 * Plays a movie without blocking the caller. Start opens the decoder, hands over the sound track
 * as a whole and notes the start time; later calls pick the frame to show from the time elapsed
 * since then. Owning a decoder is what counts as playing, so a failed Start leaves the player idle
 * and the busy flag untouched. Stop releases the decoder and gives back the busy flag and the
 * screen.
 */
#include "graphics/effects/MoviePlayer.hpp"

#include <vector>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/Scene.hpp"
#include "graphics/movie/MovieDecoder.hpp"
#include "graphics/movie/MoviePath.hpp"
#include "sound/SoundSystem.hpp"
#include "state/ShellState.hpp"

namespace varnok {

MoviePlayer::MoviePlayer(const EffectParts& effects, const Parts& parts)
    : effects_(effects), parts_(parts) {}

// Defined here because the unique_ptr needs MovieDecoder as a complete type to delete it.
MoviePlayer::~MoviePlayer() = default;

bool MoviePlayer::Start(std::string_view nameFromScript) {
    // This also puts the busy flag back. Otherwise wasBusy_ would save the true set by the earlier
    // movie, and the flag would stay set after the new one.
    if (Playing()) Stop();
    const std::string shown = sjis::ToUtf8(nameFromScript);
    std::string why;
    const auto path = ResolveMoviePath(parts_.gameFolder, nameFromScript, &why);
    if (!path) {
        parts_.diagnostics.Warning(
            "movie " + shown +
            " is skipped: " + (why.empty() ? std::string("it is not in the game folder") : why));
        return false;
    }
    std::string error;
    decoder_ = MovieDecoder::OpenFile(*path, kSoundRate, &error);
    if (!decoder_) {
        parts_.diagnostics.Warning("movie " + shown + " is skipped: " + error);
        return false;
    }
    name_ = shown;
    grace_ = kGraceTicks;
    wasBusy_ = effects_.shell.engineBusy;
    effects_.shell.engineBusy = true;
    // The sound is decoded before the clock is read, so the time this takes does not make the
    // first frames late.
    LoadSound();
    startMs_ = effects_.host.NowMs();
    ShowDueFrame();
    return true;
}

void MoviePlayer::LoadSound() {
    if (!decoder_->HasAudio()) return;
    const auto duration = decoder_->DurationMs();
    if (duration && *duration > kMaxSoundSeconds * 1000) {
        parts_.diagnostics.Warning("movie " + name_ + ": its sound is too long and is left out");
        return;
    }
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> chunk(8192 * 2);
    // Also bounds a track whose duration is unknown: 900 s * 44100 * 2 channels = 79,380,000
    // samples, overrun by less than one chunk.
    const std::size_t limit = static_cast<std::size_t>(kMaxSoundSeconds) * kSoundRate * 2;
    while (!decoder_->AudioEnded() && samples.size() < limit) {
        const std::size_t frames = decoder_->ReadAudio(chunk);
        if (frames == 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<long>(frames * 2));
    }
    if (samples.empty()) return;
    parts_.sound.PlayMovieSound({kSoundRate, 2}, std::move(samples));
}

void MoviePlayer::ShowDueFrame() {
    if (!Playing()) return;
    const auto elapsed = static_cast<std::int64_t>(effects_.host.NowMs() - startMs_);
    Display& display = effects_.display;
    if (decoder_->ShowFrameAt(elapsed, display.Canvas())) display.PresentAll();
}

void MoviePlayer::Tick() {
    if (!Playing()) return;
    ShowDueFrame();
    // The first 20 ticks use up the grace period, so a movie that has played out is ended here at
    // tick 21 at the earliest.
    if (grace_ > 0) {
        grace_ -= 1;
        return;
    }
    if (decoder_->VideoEnded()) Stop();
}

bool MoviePlayer::Click() {
    if (!Playing() || grace_ > 0) return false;
    Stop();
    return true;
}

void MoviePlayer::Stop() {
    if (!Playing()) return;
    parts_.sound.StopAnimationSound();
    decoder_.reset();
    name_.clear();
    grace_ = 0;
    effects_.shell.engineBusy = wasBusy_;
    // The screen comes back as it was before the movie.
    effects_.display.ShowAll(effects_.scene.screen);
}

}  // namespace varnok
