#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sound/SoundParts.hpp"
#include "sound/SoundStreamReader.hpp"
#include "sound/format/Wady.hpp"

namespace varnok {

class SoundSystem;

// Background music: one numbered track at a time, either streamed from the
// music archive through a four-second ring in slot 3, refilled one second at
// a time by the engine timer, or (Vorbis tracks) decoded whole and looping
// in slot 5. Animations stream their long sound tracks through the same ring.
// The script sees the requested track in S003, the playing one in S005 and
// the play-once state in S057.
class MusicStream {
  public:
    MusicStream(const SoundParts& parts, SoundSystem& sound) : parts_(parts), sound_(sound) {}
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // The scratch buffers of the stream: four seconds of compressed and of
    // decoded 44,100 Hz stereo. Allocated once, when sound starts.
    static constexpr std::size_t kRawScratchBytes = 352800;
    static constexpr std::size_t kPcmScratchBytes = 705600;
    // A streamed track may have at most this many samples per second.
    static constexpr std::uint32_t kMaxSamplesPerSecond = 88200;
    // A fade stops the music once its level would fall below this.
    static constexpr std::int32_t kFadeFloor = -3000;

    // The one entry point: n > 0 plays track n, 0 stops, a negative n fades
    // out by -n hundredths of a decibel per tick.
    void Music(std::int32_t n);
    // Stops and starts the requested track again (after the music switch
    // changed).
    void RestartMusic();
    void StartMusicTrack(std::int32_t n);
    void StopMusic();
    void FadeOutMusic(std::int32_t step);
    // The timer's service: refills the ring, advances a fade, applies levels.
    void UpdateMusic();
    // The timer's deferred-start check: a start that found no game window
    // active is tried again on every third tick that reaches it.
    void DeferredStartTick();

    // Streams an animation's sound track from `stream` at `position`; the
    // stream must stay open until StopAnimationMusic or StopMusic.
    void StartAnimationMusic(SoundStreamReader& stream, std::uint64_t position);
    void StopAnimationMusic();

    void AllocateScratch();
    // Slot 5 holds a Vorbis track (whole-track music is the only looping
    // sound slot 5 ever holds).
    bool WholeTrackMusic() const;

    enum class Source : std::uint8_t { None, File, Animation };
    Source source = Source::None;
    std::int32_t level = 0;      // the music slots' level, applied every tick
    std::int32_t fadeLevel = 0;  // 0 when no fade runs
    std::int32_t fadeStep = 0;
    std::int32_t pendingTrack = 0;
    int pendingCountdown = 0;  // 3 .. 1 while a start waits for a game window
    // The streamed track.
    WadyHeader header;
    std::uint32_t segmentBytes = 0;  // decoded bytes of one second: one ring segment
    std::uint64_t endPos = 0, loopPos = 0, readPos = 0;
    DeltaPredictors predictors, loopPredictors;
    int ring = 0;  // the segment to refill next

  private:
    SoundStreamReader* Reader();
    void StartStreamedTrack(std::string_view name, std::uint64_t position, std::uint32_t size);
    // Takes the track from its header, fills the ring and starts it; false
    // when the track is refused.
    bool BeginStream(std::string_view name, std::uint64_t position, std::uint64_t dataLimit,
                     std::int32_t volume);
    void PlayWholeTrack(std::string_view name, std::span<const std::uint8_t> bytes);
    void RefillSegment(int segment);
    // Decodes `bytes` compressed bytes from the reader at readPos into the
    // decoded scratch from sample `at` on; returns the samples written.
    std::size_t DecodeAt(std::size_t bytes, std::size_t at);
    bool Silent() const;

    SoundParts parts_;
    SoundSystem& sound_;
    FileStreamReader file_;
    SoundStreamReader* animation_ = nullptr;
    std::vector<std::uint8_t> streamRaw_;
    std::vector<std::int16_t> streamPcm_;
};

}  // namespace varnok
