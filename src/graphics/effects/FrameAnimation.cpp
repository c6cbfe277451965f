/*
 * Plays a frame animation with its sound from an archive entry, blocking until it ends, is skipped
 * or the host closes. Play finds the entry, ReadEntry loads the needed part of it into entry_, and
 * the loop decodes frames from those bytes on a schedule counted from the start. NextAnimationStep
 * says how long to wait and how many frames to pass over when playing is late. Full-size frames go
 * directly to the display, while half-size ones are gathered in small_, doubled into frame_ and
 * then shown.
 */
#include "graphics/effects/FrameAnimation.hpp"

#include <algorithm>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/Scene.hpp"
#include "graphics/effects/FrameScaler.hpp"
#include "resources/ArchiveSet.hpp"
#include "resources/PlayerSettings.hpp"
#include "sound/MusicStream.hpp"
#include "sound/SoundSystem.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"

namespace varnok {

CatchUpStep NextAnimationStep(std::int64_t lateMs, std::int64_t periodMs) {
    CatchUpStep step;
    // Without this a period of zero would be divided by below.
    if (periodMs <= 0) return step;
    // More than a period late: with a period of 100 and 250 late, two frames are skipped, the step
    // advances by 3 and sleeps 50, landing on the due time of the third frame ahead. The cap keeps
    // the count within 32 bits.
    if (lateMs > periodMs) {
        step.skipped =
            static_cast<std::uint32_t>(std::min<std::int64_t>(lateMs / periodMs, 1 << 24));
        step.sleepMs = periodMs - lateMs % periodMs;
        step.advance = step.skipped + 1;
    } else {
        // On time or less than a period late, only the rest of the period is slept: 30 late of 100
        // leaves 70. Being early makes the wait longer than a period, and exactly one period late
        // leaves none.
        step.sleepMs = periodMs - lateMs;
    }
    return step;
}

// Fills entry_ three times, each read replacing the one before. The last content must stay
// untouched during play, since Decode and a sound played from memory work from it. On failure the
// result is empty and *error says why.
std::optional<AnimationEntry> FrameAnimation::ReadEntry(const EntryLocation& location,
                                                        std::string* error) {
    const std::filesystem::path& file = parts_.archives.PathOf(location.archive);
    const auto start = static_cast<std::uint64_t>(static_cast<std::uint32_t>(location.offset));
    const auto size = static_cast<std::uint64_t>(static_cast<std::uint32_t>(location.size));
    *error = "it cannot be read";
    // The header says how long the tables are; then the tables; then only as
    // much of the entry as the frames (and a sound played from memory) take,
    // so that a long streamed sound track stays in the archive.
    if (!ReadFileRangeInto(
            file, start,
            static_cast<std::size_t>(std::min<std::uint64_t>(size, kAnimationHeaderSize)), entry_))
        return std::nullopt;
    if (entry_.size() < 4) {
        *error = "it is too short for its header";
        return std::nullopt;
    }
    // The count is stored low byte first: bytes 5, 1, 0, 0 make 261.
    const std::uint32_t count = static_cast<std::uint32_t>(entry_[0]) |
                                (static_cast<std::uint32_t>(entry_[1]) << 8) |
                                (static_cast<std::uint32_t>(entry_[2]) << 16) |
                                (static_cast<std::uint32_t>(entry_[3]) << 24);
    // A damaged count may ask for tables longer than the entry, so the read stops at the entry's
    // end.
    const std::uint64_t tables = std::min<std::uint64_t>(AnimationTablesSize(count), size);
    if (!ReadFileRangeInto(file, start, static_cast<std::size_t>(tables), entry_))
        return std::nullopt;
    auto animation = ReadAnimationEntry(entry_, size, error);
    if (!animation) return std::nullopt;
    // Finds the furthest byte in use. The sums are made in 64 bits, so a large offset plus a size
    // cannot wrap round to a small number.
    std::uint64_t needed = tables;
    for (const AnimationFrame& frame : animation->frames)
        needed = std::max<std::uint64_t>(needed, std::uint64_t{frame.offset} + frame.size);
    if (animation->soundSize <= kAnimationSoundLoadLimit)
        needed = std::max<std::uint64_t>(
            needed, std::uint64_t{animation->soundOffset} + animation->soundSize);
    if (!ReadFileRangeInto(file, start, static_cast<std::size_t>(std::min(needed, size)), entry_)) {
        *error = "it cannot be read";
        return std::nullopt;
    }
    return animation;
}

// Full-size frames decode into frame_, half-size ones into piece_. A frame that fails is left out
// and playing goes on; only the first failure of a play is reported, so a damaged animation does
// not fill the log.
bool FrameAnimation::Decode(std::size_t index) {
    std::string error;
    Surface& target = halfSize_ ? piece_ : frame_;
    if (DecodeAnimationFrame(entry_, animation_, index, decoder_, target, &error)) return true;
    if (!reportedBadFrame_)
        parts_.diagnostics.Warning("animation " + sjis::ToUtf8(playing_) + ": frame " +
                                   std::to_string(index) + " is left out: " + error);
    reportedBadFrame_ = true;
    return false;
}

void FrameAnimation::ShowSurface(const Surface& picture, int x, int y) {
    Display& display = effects_.display;
    CopyRect(picture, 0, 0, display.Canvas(), x, y, picture.Width(), picture.Height());
    // Only the part inside the 800 by 600 screen is presented. A picture 640 wide at x = -100
    // gives left 0 and right 540; one wholly outside gives no area and is not presented.
    const int left = std::clamp(x, 0, 800), top = std::clamp(y, 0, 600);
    const int right = std::clamp(x + picture.Width(), 0, 800);
    const int bottom = std::clamp(y + picture.Height(), 0, 600);
    if (right > left && bottom > top) display.Present({left, top, right - left, bottom - top});
}

// A full-size frame is shown here, but a half-size one only reaches frame_, so the caller has to
// show it afterwards.
void FrameAnimation::DrawFrame(std::size_t index, int x, int y) {
    if (!Decode(index)) return;
    if (!halfSize_) return ShowSurface(frame_, x, y);
    // Half-size frames are laid into the small frame at their own place
    // and the whole small frame is doubled.
    CopyRect(piece_, 0, 0, small_, x, y, piece_.Width(), piece_.Height());
    ScaleTwice(small_, frame_, smooth_);
}

// soundKind_ records which way the sound was started, so that StopSound undoes the right one. It
// stays None when there is no sound or the archive cannot be opened, and the animation then plays
// silently.
void FrameAnimation::StartSound(const EntryLocation& location) {
    soundKind_ = SoundKind::None;
    if (animation_.soundSize == 0) return;
    // Long tracks stream from the archive, the rest plays from memory.
    if (animation_.soundSize > kAnimationSoundLoadLimit) {
        if (!stream_.Open(parts_.archives.PathOf(location.archive))) return;
        parts_.music.StartAnimationMusic(
            stream_, static_cast<std::uint64_t>(location.offset) + animation_.soundOffset);
        soundKind_ = SoundKind::Streamed;
        return;
    }
    parts_.sound.PlayAnimationSound(AnimationSoundTrack(entry_, animation_));
    soundKind_ = SoundKind::Loaded;
}

void FrameAnimation::StopSound() {
    if (soundKind_ == SoundKind::Loaded) parts_.sound.StopAnimationSound();
    if (soundKind_ == SoundKind::Streamed) {
        // The music was started on this stream, so it is stopped before the stream is closed.
        parts_.music.StopAnimationMusic();
        stream_.Close();
    }
    soundKind_ = SoundKind::None;
}

// A name that no archive holds is passed over silently, while an entry that is unreadable or has
// no frames gives a warning. In both cases nothing has been drawn or started yet.
void FrameAnimation::Play(std::string_view name, int left, int top, bool skippable, bool halfSize) {
    const std::string upper = sjis::UpperCase(name);
    const auto location = parts_.archives.Find(ArchiveFamily::Animations, upper);
    if (!location) return;
    std::string error;
    std::optional<AnimationEntry> read = ReadEntry(*location, &error);
    // The code after this relies on at least one frame: the last index is count - 1, which would
    // wrap round for zero.
    if (!read || read->frames.empty()) {
        if (read) error = "it holds no frames";
        parts_.diagnostics.Warning("animation " + sjis::ToUtf8(upper) + " is left out: " + error);
        return;
    }
    animation_ = std::move(*read);
    playing_ = upper;
    halfSize_ = halfSize;
    // Read before playing, because the end of a half-size play changes this setting for later
    // ones.
    smooth_ = parts_.settings.animationQuality != 0;
    reportedBadFrame_ = false;
    Scene& scene = effects_.scene;
    ShellState& shell = effects_.shell;
    const std::size_t count = animation_.frames.size();
    if (halfSize_) {
        // The size comes from the entry, so it is capped before it decides how much memory is
        // taken.
        small_.Resize(static_cast<int>(std::min<std::uint32_t>(animation_.width, 4096)),
                      static_cast<int>(std::min<std::uint32_t>(animation_.height, 4096)));
        small_.Fill(0, 0, 0);
        scene.screen.Fill(255, 255, 255);
    }

    StartSound(*location);

    EffectBusy busy(shell.engineBusy, shell.effectRunning);
    // A skip asked for before the animation began must not end it at once.
    shell.skipRequest = 0;
    BlockingHost& host = effects_.host;
    BlockingScope scope(host, "animation");
    const std::int64_t periodMs = animation_.periodMs;
    // The half-size form keeps time in microseconds; its lateness test still
    // takes the stored value as milliseconds.
    const std::int64_t periodUs = halfSize_ ? HalfSizePeriodMicroseconds(animation_.periodMs)
                                            : std::int64_t{animation_.periodMs} * 1000;
    const std::uint64_t start = host.NowMs();
    std::uint64_t p = 0;
    // Frames passed over by the step that led to p; 0 means the frame before p was the last one
    // handled.
    std::uint32_t c = 0;
    const auto show = [&] {
        // A full-size frame has already been shown by DrawFrame.
        if (halfSize_) ShowSurface(frame_, left, top);
    };
    while (p < count && !host.Closed()) {
        position_ = static_cast<std::uint32_t>(p);
        const AnimationFrame& frame = animation_.frames[p];
        switch (frame.kind) {
            case AnimationFrameKind::Key:
                DrawFrame(p, halfSize_ ? 0 : left, halfSize_ ? 0 : top);
                show();
                c = 0;
                break;
            case AnimationFrameKind::Partial:
                // A partial frame changes only a piece of the picture before it, so it is left out
                // when frames were passed over on the way to it.
                if (c == 0) {
                    DrawFrame(p, (halfSize_ ? 0 : left) + frame.x, (halfSize_ ? 0 : top) + frame.y);
                    show();
                }
                break;
            case AnimationFrameKind::CatchUp:
                // Back over the frames passed: the newest key frame among
                // them is what the screen should show. Older ones drawn after
                // it would leave the picture behind, so the walk ends there,
                // as it does at a partial frame.
                for (std::uint64_t q = p; c > 0 && q > 0 && q + c > p;) {
                    --q;
                    const AnimationFrameKind kind = animation_.frames[q].kind;
                    if (kind == AnimationFrameKind::Partial) break;
                    if (kind == AnimationFrameKind::Key) {
                        DrawFrame(q, halfSize_ ? 0 : left, halfSize_ ? 0 : top);
                        show();
                        break;
                    }
                }
                break;
        }
        host.PumpMessages();
        // Counted from the start and not from the previous frame, so rounding errors and late
        // frames do not add up. With a period of 40 ms, frame 3 is due 120 ms after the start; the
        // added 500 rounds to the nearest millisecond.
        const std::int64_t due = static_cast<std::int64_t>(start) +
                                 (static_cast<std::int64_t>(p) * periodUs + 500) / 1000;
        const CatchUpStep step =
            NextAnimationStep(static_cast<std::int64_t>(host.NowMs()) - due, periodMs);
        if (step.sleepMs > 0) {
            // The half-size form sleeps to its microsecond schedule.
            std::int64_t sleep = step.sleepMs;
            if (halfSize_) {
                const std::int64_t next =
                    static_cast<std::int64_t>(start) +
                    (static_cast<std::int64_t>(p + step.advance) * periodUs + 500) / 1000;
                // Decoding may already have used up the time to the next frame, so a negative wait
                // becomes none.
                sleep = std::max<std::int64_t>(0, next - static_cast<std::int64_t>(host.NowMs()));
            }
            // A frame period is read from the entry: a long one waits in short
            // pieces with the window's messages flowing, so that it cannot
            // freeze the game, and a skip ends the wait at once.
            constexpr std::int64_t kLongestQuietSleepMs = 100;
            constexpr std::int64_t kPieceMs = 10;
            // A wait of 250 ms goes in pieces of up to 10 ms, the last one cut to what is left,
            // while one of up to 100 ms is slept in one go.
            if (sleep > kLongestQuietSleepMs) {
                const std::int64_t until = static_cast<std::int64_t>(host.NowMs()) + sleep;
                while (!host.Closed() && !(skippable && shell.skipRequest != 0)) {
                    const std::int64_t left = until - static_cast<std::int64_t>(host.NowMs());
                    if (left <= 0) break;
                    host.SleepMs(static_cast<std::uint32_t>(std::min(left, kPieceMs)));
                    host.PumpMessages();
                }
            } else if (sleep > 0) {
                host.SleepMs(static_cast<std::uint32_t>(sleep));
            }
        }
        p += step.advance;
        c = step.skipped;
        // Tested after the frame was handled, so at least one frame is processed even when the
        // skip comes early. The variable is set only on a skip; running to the end leaves it
        // alone.
        if (shell.skipRequest != 0 && skippable) {
            effects_.state.variables.S(SystemValue::AnimationState) = 1;
            break;
        }
    }
    // The animation ends on its last frame until the next scene change.
    const std::size_t last = count - 1;
    // Reached after a skip or a closed host as well, so the final picture is shown even when the
    // loop did not get there. The full-size form also writes it into the screen surface, so later
    // draws from that surface still have it.
    if (!halfSize_) {
        if (Decode(last)) {
            CopyRect(frame_, 0, 0, scene.screen, left, top, frame_.Width(), frame_.Height());
            ShowSurface(frame_, left, top);
        }
    } else {
        DrawFrame(last, 0, 0);
        show();
        // Every later half-size animation is doubled smoothly.
        parts_.settings.animationQuality = 1;
    }
    StopSound();
    // The request that ended this animation must not carry over to whatever runs next.
    shell.skipRequest = 0;
    playing_.clear();
    position_ = 0;
}

}  // namespace varnok
