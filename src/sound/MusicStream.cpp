/*
 * Plays background music in two ways: compressed tracks streamed through a looping ring buffer,
 * and tracks decoded whole into a looping slot. A request goes through Music, which picks between
 * start, fade and stop; StartMusicTrack then chooses the way by the archive the track is found in.
 * BeginStream fills the whole ring once, and UpdateMusic, called regularly, refills the segments
 * playback has left and steps the fade. An animation can lend its own reader for the same ring, so
 * source decides where DecodeAt reads from. DeferredStartTick retries starts that were put off for
 * lack of window focus.
 */
#include "sound/MusicStream.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <limits>
#include <string>

#include "core/Diagnostics.hpp"
#include "platform/Platform.hpp"
#include "resources/ArchiveSet.hpp"
#include "resources/PlayerSettings.hpp"
#include "sound/SoundSystem.hpp"
#include "sound/format/VorbisDecode.hpp"
#include "state/GameState.hpp"

namespace varnok {

namespace {

// Each segment holds one second. BeginStream's first fill of 2 * segmentBytes samples is exactly
// four segments, so the two have to change together.
constexpr int kRingSegments = 4;
constexpr std::string_view kAnimationTrackName = "(animation)";

// Gives the slot layout for a header's format, or nullopt for a format the ring cannot hold;
// BeginStream then refuses the track.
std::optional<PcmLayout> RingLayout(const PcmFormat& format) {
    if (format.formatTag != 1 || format.bitsPerSample != 16 || format.samplesPerSecond == 0 ||
        (format.channels != 1 && format.channels != 2))
        return std::nullopt;
    return PcmLayout{format.samplesPerSecond, format.channels};
}

}  // namespace

void MusicStream::AllocateScratch() {
    streamRaw_.assign(kRawScratchBytes, 0);
    streamPcm_.assign(kPcmScratchBytes / 2, 0);
}

// A sound in kTrackSlot counts as music only if it loops, as PlayWholeTrack starts it. StopMusic
// relies on this to leave a sound played once in that slot alone.
bool MusicStream::WholeTrackMusic() const {
    const SoundSlots& slots = sound_.slots;
    return slots.Holds(kTrackSlot) && slots.Loops(kTrackSlot);
}

// State 2 is reached in RefillSegment, when a play-once track (state 1) runs out of data.
bool MusicStream::Silent() const {
    return parts_.state.variables.S(SystemValue::MusicStreamState) == 2;
}

SoundStreamReader* MusicStream::Reader() {
    switch (source) {
        case Source::File:
            return &file_;
        case Source::Animation:
            return animation_;
        case Source::None:
            break;
    }
    return nullptr;
}

// Positive n starts track n, 0 stops at once, and negative n fades out by -n per update: -200
// lowers the level by 200 each time.
void MusicStream::Music(std::int32_t n) {
    if (!sound_.ready) return;
    std::int32_t step = 0;
    if (n < 0) {
        // -INT32_MIN does not fit in 32 bits, so that one value becomes the largest step instead.
        step = n == INT32_MIN ? INT32_MAX : -n;
        n = 0;
    }
    std::int32_t& requested = parts_.state.variables.S(SystemValue::MusicRequested);
    std::int32_t& playing = parts_.state.variables.S(SystemValue::MusicPlaying);
    requested = n;
    // Asking for the track that plays changes nothing; so does a stop or a
    // fade with nothing playing.
    if (n == playing) return;
    if (parts_.settings.musicEnabled != 0) {
        if (n > 0)
            StartMusicTrack(n);
        else if (step != 0)
            FadeOutMusic(step);
        else
            StopMusic();
        // Set even while a start waits for focus, so asking again for the same track returns early
        // above. A fade sets it to 0 at once, though the sound is still dying away.
        playing = n;
        return;
    }
    // Music is switched off: the request stays in S003 for when it is on.
    if (playing != 0) StopMusic();
    playing = 0;
}

void MusicStream::RestartMusic() {
    // Copied by value, because Music(0) overwrites the variable. That call also clears
    // MusicPlaying, without which the second call would take the track as already playing and do
    // nothing.
    const std::int32_t requested = parts_.state.variables.S(SystemValue::MusicRequested);
    Music(0);
    Music(requested);
    // Music stores 0 for a negative number, so the value read at the start is put back.
    parts_.state.variables.S(SystemValue::MusicRequested) = requested;
}

void MusicStream::StartMusicTrack(std::int32_t n) {
    if (!sound_.ready) return;
    if (!parts_.platform.WindowHasFocus()) {
        // Without focus the start is only noted. DeferredStartTick counts 3, 2, 1 and tries again
        // on the third tick; if focus is still missing, the wait begins anew.
        pendingTrack = n;
        pendingCountdown = 3;
        return;
    }
    pendingCountdown = 0;
    char name[16];
    // Pads to two digits: 5 gives "M05", 123 gives "M123". The longest int still fits in the 16
    // bytes.
    std::snprintf(name, sizeof name, "M%02d", n);
    const ArchiveSet& archives = parts_.archives;
    const auto location = archives.Find(ArchiveFamily::Music, name);
    // A track found nowhere leaves whatever plays playing.
    if (!location) return;
    if (location->archive == ArchiveId::Music) {
        StopMusic();
        StartStreamedTrack(name, static_cast<std::uint32_t>(location->offset),
                           static_cast<std::uint32_t>(location->size));
        return;
    }
    // Read before StopMusic, so that a failed read leaves the current music playing.
    const auto bytes = archives.Read(*location);
    if (!bytes) return;
    StopMusic();
    PlayWholeTrack(name, *bytes);
}

void MusicStream::DeferredStartTick() {
    if (pendingCountdown == 1) {
        // Cleared before the call, since StartMusicTrack may set a new countdown that clearing
        // afterwards would lose.
        pendingCountdown = 0;
        StartMusicTrack(pendingTrack);
    } else if (pendingCountdown > 1) {
        pendingCountdown -= 1;
    }
}

// Ends streamed and whole-track music alike and cancels a deferred start. It leaves fadeLevel as
// it is, so code that must end a fade resets that itself.
void MusicStream::StopMusic() {
    if (source != Source::None) {
        source = Source::None;
        sound_.ReleaseSlot(kMusicRingSlot);
        file_.Close();
        animation_ = nullptr;
    }
    if (WholeTrackMusic()) sound_.ReleaseSlot(kTrackSlot);
    pendingCountdown = 0;
}

// Only sets the fade up; UpdateMusic lowers the level and stops the music below kFadeFloor. From
// level 0 with step 500 the fade goes -1, -501, -1001 and so on.
void MusicStream::FadeOutMusic(std::int32_t step) {
    // One below the level, so that a fade from full level (0) is told apart
    // from no fade at all.
    fadeLevel = level - 1;
    fadeStep = step;
    pendingCountdown = 0;
}

void MusicStream::StartStreamedTrack(std::string_view name, std::uint64_t position,
                                     std::uint32_t size) {
    SoundSystem& sound = sound_;
    level = sound.SlotVolume(kMusicRingSlot);
    fadeLevel = 0;
    sound.ReleaseSlot(kMusicRingSlot);
    sound.ReleaseSlot(kSpareMusicSlot);
    file_.Close();
    if (!file_.Open(parts_.archives.PathOf(ArchiveId::Music))) return;
    std::array<std::uint8_t, kWadyHeaderSize> head{};
    const bool read = file_.Seek(position) && file_.Read(head) == head.size();
    const auto parsed = read ? ReadWadyHeader(head) : std::nullopt;
    if (!parsed) {
        file_.Close();
        return;
    }
    // source and header must be set before BeginStream, whose first fill already reads through
    // Reader(); a failure takes source back to None.
    source = Source::File;
    header = *parsed;
    // The index guarantees the entry lies inside the file; a header claiming
    // more data than its entry holds would stream its neighbours' bytes.
    const std::uint64_t dataLimit = size > kWadyHeaderSize ? size - kWadyHeaderSize : 0;
    if (!BeginStream(name, position, dataLimit, level)) {
        source = Source::None;
        file_.Close();
    }
}

bool MusicStream::BeginStream(std::string_view name, std::uint64_t position,
                              std::uint64_t dataLimit, std::int32_t volume) {
    Diagnostics& diagnostics = parts_.diagnostics;
    const std::string label(name);
    const std::uint32_t channels = header.channels;
    const std::uint64_t rate = header.sampleRate;
    if (channels != 1 && channels != 2) {
        diagnostics.Warning(label + ": a streamed track needs one or two channels, not " +
                            std::to_string(channels) + "; not played");
        return false;
    }
    // rate is 64 bits wide, so the product cannot wrap before it is compared. The limit also
    // bounds segmentBytes and with it how much of the scratch buffers one fill uses.
    if (rate == 0 || rate * channels > kMaxSamplesPerSecond) {
        diagnostics.Warning(label + ": " + std::to_string(rate) + " Hz x " +
                            std::to_string(channels) +
                            " channels is more than a streamed track may have (88200 samples a "
                            "second); not played");
        return false;
    }
    if (streamRaw_.empty()) AllocateScratch();
    // One second of 16-bit output: 22,050 Hz stereo gives 88,200 bytes, decoded from 44,100
    // compressed bytes.
    segmentBytes = static_cast<std::uint32_t>(rate * 2 * channels);
    const std::uint64_t length = std::min<std::uint64_t>(header.dataLength, dataLimit);
    // Guarantees that the first fill ends at or before endPos, so it needs no handling of the loop
    // point.
    if (length < 2ull * segmentBytes) {
        diagnostics.Warning(label + ": " + std::to_string(length) +
                            " bytes of data are less than the four seconds a streamed track "
                            "starts with; not played");
        return false;
    }
    // RefillSegment depends on this: with loopPos at or past endPos, its loop would jump back
    // forever without decoding anything.
    if (header.loopStart >= length) {
        diagnostics.Warning(label + ": the loop point lies outside the data; not played");
        return false;
    }
    const auto layout = RingLayout(header.format);
    if (!layout) return false;

    const std::uint64_t data = position + kWadyHeaderSize;
    endPos = data + length;
    loopPos = data + header.loopStart;
    predictors = {};
    loopPredictors = {header.loopPredictorLeft, header.loopPredictorRight};
    readPos = data;
    // All four segments to start with: four seconds of compressed bytes
    // (one byte per sample).
    const std::size_t firstFill = 2 * static_cast<std::size_t>(segmentBytes);
    const std::size_t written = DecodeAt(firstFill, 0);
    std::fill(streamPcm_.begin() + static_cast<long>(written),
              streamPcm_.begin() + static_cast<long>(firstFill), 0);
    std::vector<std::int16_t> samples(streamPcm_.begin(),
                                      streamPcm_.begin() + static_cast<long>(firstFill));
    if (!sound_.slots.Start(kMusicRingSlot, name, *layout, std::move(samples), true, volume))
        return false;
    ring = 0;
    return true;
}

// Decodes the next compressed bytes at readPos into streamPcm_ from sample `at` on and returns the
// samples filled, silence included. Calls must follow the data in order, because the predictors
// belong to readPos. The caller keeps `bytes` within streamRaw_ and the output within streamPcm_.
std::size_t MusicStream::DecodeAt(std::size_t bytes, std::size_t at) {
    const unsigned channels = header.channels == 1 ? 1 : 2;
    std::size_t got = 0;
    SoundStreamReader* reader = Reader();
    if (reader != nullptr && reader->Seek(readPos))
        got = reader->Read(std::span<std::uint8_t>(streamRaw_.data(), bytes));
    // Moves on by the full amount even after a failed seek or short read, so the track keeps its
    // timing and still reaches its loop point.
    readPos += bytes;
    const std::size_t wanted = bytes / channels * channels;
    const std::span<std::int16_t> out(streamPcm_.data() + at, wanted);
    const std::size_t written =
        DecodeDeltaFrames(std::span<const std::uint8_t>(streamRaw_.data(), got), channels,
                          header.deltaScale, predictors, Silent(), out);
    // What the file did not hold plays as silence.
    std::fill(out.begin() + static_cast<long>(std::min(written, wanted)), out.end(), 0);
    return wanted;
}

// Decodes one second into the scratch buffer, in several chunks if the data ends within it, then
// writes it over the segment. With 10,000 of 44,100 bytes left, it decodes those, jumps to loopPos
// and takes up to 34,100 from there.
void MusicStream::RefillSegment(int segment) {
    const std::size_t half = segmentBytes / 2;  // compressed bytes of one second
    std::size_t need = half, at = 0;
    while (need > 0) {
        if (readPos >= endPos) {
            // The end of the data: on from the loop point with the predictor
            // values the encoder had there. A play-once track falls silent.
            predictors = loopPredictors;
            std::int32_t& playOnce = parts_.state.variables.S(SystemValue::MusicStreamState);
            if (playOnce == 1) playOnce = 2;
            readPos = loopPos;
            continue;  // the loop point lies before the end, so this moves on
        }
        const auto chunk =
            static_cast<std::size_t>(std::min<std::uint64_t>(need, endPos - readPos));
        at += DecodeAt(chunk, at);
        need -= chunk;
    }
    std::fill(streamPcm_.begin() + static_cast<long>(at),
              streamPcm_.begin() + static_cast<long>(half), 0);
    sound_.slots.Write(kMusicRingSlot, static_cast<std::size_t>(segment) * segmentBytes,
                       std::span<const std::int16_t>(streamPcm_.data(), half));
}

void MusicStream::UpdateMusic() {
    SoundSystem& sound = sound_;
    if (!sound.ready) return;
    if (!sound.muted) sound.ApplyMasterVolume();
    SoundSlots& slots = sound.slots;
    if (!slots.Holds(kMusicRingSlot) && !WholeTrackMusic()) return;
    if (fadeLevel != 0) {
        // Computed in 64 bits, as a step near INT32_MAX would overflow 32.
        const std::int64_t faded = static_cast<std::int64_t>(fadeLevel) - fadeStep;
        if (faded < kFadeFloor) {
            StopMusic();
            fadeLevel = 0;
            return;
        }
        fadeLevel = static_cast<std::int32_t>(faded);
        level = fadeLevel;
    } else {
        level = sound.SlotVolume(kMusicRingSlot);
    }
    if (slots.Holds(kMusicRingSlot) && source != Source::None && segmentBytes != 0) {
        // Every segment is refilled as soon as playback has left it, so three
        // seconds of sound always lie ahead of the play position.
        const int playing = static_cast<int>(std::min<std::size_t>(
            slots.PositionBytes(kMusicRingSlot) / segmentBytes, kRingSegments - 1));
        // Catches up over several segments if updates came late: with ring at 3 and playback in
        // segment 1, segments 3 and 0 are refilled and ring ends at 1. The segment being played is
        // not rewritten.
        while (playing != ring) {
            RefillSegment(ring);
            ring = (ring + 1) % kRingSegments;
        }
    }
    if (slots.Holds(kMusicRingSlot)) slots.SetVolume(kMusicRingSlot, level);
    if (slots.Holds(kTrackSlot)) slots.SetVolume(kTrackSlot, level);
}

void MusicStream::PlayWholeTrack(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto sound = DecodeVorbis(bytes);
    if (!sound) return;
    level = sound_.SlotVolume(kTrackSlot);
    fadeLevel = 0;
    sound_.ReleaseSlot(kTrackSlot);
    // No loop point: the track loops as a whole.
    sound_.slots.Start(kTrackSlot, name, {sound->rate, sound->channels}, std::move(sound->samples),
                       true, level);
}

// Keeps only a pointer to `stream`, so the reader must outlive the playback. With no archive entry
// to bound the data, the header's own length is the only limit.
void MusicStream::StartAnimationMusic(SoundStreamReader& stream, std::uint64_t position) {
    SoundSystem& sound = sound_;
    if (!sound.ready) return;
    if (source == Source::File) StopMusic();
    sound.ReleaseSlot(kMusicRingSlot);
    file_.Close();
    source = Source::Animation;
    animation_ = &stream;
    std::array<std::uint8_t, kWadyHeaderSize> head{};
    const bool read = stream.Seek(position) && stream.Read(head) == head.size();
    const auto parsed = read ? ReadWadyHeader(head) : std::nullopt;
    bool started = false;
    if (parsed) {
        header = *parsed;
        // The level and a running fade carry over to the animation's track.
        started =
            BeginStream(kAnimationTrackName, position, std::numeric_limits<std::uint64_t>::max(),
                        sound.SlotVolume(kMusicRingSlot));
    }
    if (!started) {
        source = Source::None;
        animation_ = nullptr;
    }
}

// Forgets the borrowed reader; with source at None, UpdateMusic refills nothing more from it.
void MusicStream::StopAnimationMusic() {
    if (!sound_.ready) return;
    source = Source::None;
    animation_ = nullptr;
    sound_.ReleaseSlot(kMusicRingSlot);
}

}  // namespace varnok
