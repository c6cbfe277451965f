#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/AudioSource.hpp"

namespace varnok {

constexpr int kSoundSlotCount = 8;
// Volumes are attenuations in hundredths of a decibel: 0 is full level, and
// this level (and anything below it) is silence.
constexpr std::int32_t kSilentVolume = -9999;

// The sample layout of one slot: signed 16-bit samples, interleaved left and
// right when there are two channels.
struct PcmLayout {
    std::uint32_t rate = 0;  // frames per second
    std::uint16_t channels = 1;
};

// A sound at the mixer's output rate (Mixer::Resample): one value per
// channel and output frame, as the mixer computes them playing the sound from
// its start, once or (`loop`) in the first pass of a loop.
struct ResampledSound {
    std::vector<float> values;
    bool loop = false;
};

// Frames at the output rate of one rewritten part of a looping slot (a
// segment of the streamed music ring), computed beforehand for the next time
// the play position passes through it: `frames` output frames from play
// position `start` (32.32 source frames) on, `step` apart, each read from
// source frames [firstFrame, endFrame) only. Mixer::ResampleAhead makes them,
// Mixer::Write puts them in the slot.
struct AheadFrames {
    std::vector<float> values;
    std::uint64_t start = 0;
    std::uint64_t step = 0;
    std::size_t frames = 0;
    std::size_t firstFrame = 0, endFrame = 0;
    std::uint32_t generation = 0;  // of the slot's sound they were made for
};

// What ResampleAhead needs to know of a slot, read under the audio lock.
struct AheadPlan {
    bool valid = false;
    PcmLayout layout;
    std::uint32_t outputRate = 0;
    std::uint64_t position = 0;  // 32.32 source frames
    std::uint64_t step = 0;
    std::size_t frames = 0;
    bool loop = false;
    std::uint32_t generation = 0;
};

// Amplitude factor of an attenuation: 10^(v / 2000); 0 at kSilentVolume and
// below, 1 at 0 and above.
float GainOfVolume(std::int32_t hundredthsOfDecibel);

// The software mixer: eight slots, each holding the samples of one sound at
// its own rate and channel count, mixed together into 16-bit stereo at the
// output rate. It works like the buffers of a sound card: a slot is filled,
// positioned, given a volume and started once or looping; a looping slot can
// be rewritten piece by piece while it plays (the streamed music ring).
//
// The mixer is the source the sound device plays. It is not thread-safe:
// whoever pulls samples on another thread and whoever changes the slots hold
// the same lock (the audio device's).
//
// Resampling uses a windowed-sinc kernel of 32 taps (Kaiser window) read from
// a table of 128 fractional phases with linear interpolation between phases.
// Voices and effects are mostly 22,050 or 44,100 Hz material played on a
// 48,000 Hz device: linear or cubic interpolation would leave images of the
// upper half of the spectrum a few tens of decibels down, audible as a metallic
// haze on speech; the sinc kernel keeps them some 70 dB down and the level
// flat to about 0.38 of the source rate. Its cost (one 32-tap dot product per
// channel and output frame) is small beside one core; see the benchmark.
// Slots whose rate equals the output rate bypass the filter and are copied
// sample for sample.
//
// The filter need not run on the device's thread: Resample computes a sound
// at the output rate beforehand, frame for frame what Mix would compute
// playing it from its start, and a slot loaded with that plays it from
// there while its play position stays on those frames (once, or the first
// pass of a loop). Anything else (a loop's later passes, a position set
// between output frames) is filtered as it is mixed, so the output is the
// same either way, to the bit.
//
// A buffer rewritten while it plays (the streamed ring) is resampled as it is
// rewritten: PlanAhead reads the slot's play position under the lock,
// ResampleAhead computes without it the output frames the filter will give
// for the rewritten part the next time the position passes through it, and
// Write stores them with the samples. Those frames read only the rewritten
// samples: the few frames at each end of the part, whose taps reach into the
// neighbouring parts (or across the loop point), are filtered as they are
// mixed. A rewrite drops the frames of every part it overlaps.
class Mixer final : public AudioSource {
  public:
    // How many rewritten parts of a slot keep their frames at once.
    static constexpr int kAheadParts = 4;
    using AheadParts = std::array<AheadFrames, kAheadParts>;

    explicit Mixer(std::uint32_t outputRate = 48000);

    // Sets the rate the output is mixed at; every slot keeps its place.
    void SetOutputRate(std::uint32_t rate) override;
    std::uint32_t OutputRate() const { return outputRate_; }

    // Puts `samples` (whole frames of `layout`; a partial frame at the end is
    // never played) into the slot, stopped at position 0 with its volume kept.
    // Returns the slot's previous samples, so that the caller can free them
    // after releasing the audio lock. A layout with no rate or a channel count
    // other than 1 or 2 leaves the slot empty.
    // With `resampled` (what Resample gave for these samples), the slot plays
    // from it; the slot's previous one is handed back in its place, to be
    // freed after the lock too.
    std::vector<std::int16_t> Load(int slot, PcmLayout layout, std::vector<std::int16_t> samples,
                                   ResampledSound* resampled = nullptr);
    // Empties the slot; returns its samples as Load does (and its resampled
    // frames into `resampled`, its frames of rewritten parts into `ahead`,
    // when given).
    std::vector<std::int16_t> Release(int slot, ResampledSound* resampled = nullptr,
                                      AheadParts* ahead = nullptr);

    // The samples of `layout` at the output rate as Mix computes them playing
    // from position 0, once or (with `loop`) the first pass of a loop. Empty
    // when the sound needs no
    // filter (it is at the output rate), cannot be played, or would take more
    // than kMaxResampledBytes. Reads nothing the device's thread writes, so
    // it runs without the lock.
    ResampledSound Resample(PcmLayout layout, std::span<const std::int16_t> samples,
                            bool loop) const;
    static constexpr std::size_t kMaxResampledBytes = std::size_t{8} << 20;
    // Whether the slot's next output frame comes from frames resampled
    // beforehand (on loading or as its buffer was rewritten).
    bool PlaysResampled(int slot) const;

    void Play(int slot, bool loop);
    void Stop(int slot);
    // The play position in bytes of the slot's own layout; a position beyond
    // the end is clamped.
    void SetPosition(int slot, std::size_t byteOffset);
    std::size_t PositionBytes(int slot) const;
    // Copies samples into the slot's buffer from a byte offset on; what does
    // not fit is dropped.
    // With `ahead` (what ResampleAhead gave for these samples), the slot keeps
    // those frames for the rewritten part; the frames it drops to make room
    // are handed back in their place, to be freed after the lock.
    void Write(int slot, std::size_t byteOffset, std::span<const std::int16_t> samples,
               AheadFrames* ahead = nullptr);

    // The slot as ResampleAhead needs it; invalid when the slot is empty or
    // needs no filter.
    AheadPlan PlanAhead(int slot) const;
    // The output frames for `samples` written at `byteOffset` into the slot
    // of `plan`, for the next pass of its play position through them. Empty
    // when there is nothing to compute (a part too short or not on whole
    // frames, a position that will not come back, more than
    // kMaxResampledBytes). Reads nothing the device's thread writes.
    AheadFrames ResampleAhead(const AheadPlan& plan, std::size_t byteOffset,
                              std::span<const std::int16_t> samples) const;

    bool Holds(int slot) const;
    bool IsPlaying(int slot) const;
    bool Loops(int slot) const;
    std::size_t SizeBytes(int slot) const;
    PcmLayout Layout(int slot) const;

    void SetVolume(int slot, std::int32_t hundredthsOfDecibel);
    std::int32_t Volume(int slot) const;
    void SetMasterVolume(std::int32_t hundredthsOfDecibel);
    std::int32_t MasterVolume() const { return masterVolume_; }

    // Mixes `frames` frames (at most stereoOut.size() / 2) of interleaved
    // stereo into `stereoOut`, overwriting it, and moves every playing slot
    // on. Sums saturate at the 16-bit limits. Never allocates.
    void Mix(std::span<std::int16_t> stereoOut, std::size_t frames) override;
    // Moves every playing slot on by `frames` output frames exactly as Mix
    // would, without computing any sound.
    void Advance(std::size_t frames) override;

    static constexpr int kTaps = 32;
    static constexpr int kPhases = 128;

  private:
    // One kernel per fractional phase, plus the next phase's for the
    // interpolation at the top end; each row sums to 1.
    struct KernelTable {
        float cutoff = 0;  // fraction of the source's Nyquist frequency
        std::array<std::array<float, kTaps>, kPhases + 1> rows{};
    };

    static constexpr std::size_t kNoFrame = ~std::size_t{0};
    static constexpr std::uint64_t kNoPosition = ~std::uint64_t{0};

    struct Slot {
        std::vector<std::int16_t> samples;
        // The sound at the output rate from position 0 (Resample), and the
        // frame of it the play position stands on; kNoFrame while the
        // position is off those frames.
        ResampledSound resampled;
        // Frames before resampledFirst or from resampledFrames on were made
        // of samples rewritten since.
        std::size_t resampledFirst = 0;
        // Where the position comes back onto them after rewritten samples.
        std::uint64_t resampledResume = kNoPosition;
        std::size_t resampledFrames = 0;
        std::size_t resampledAt = kNoFrame;
        PcmLayout layout;
        std::size_t frames = 0;
        std::uint64_t position = 0;  // source frames, 32.32 fixed point
        std::uint64_t step = 0;      // source frames per output frame, 32.32
        bool playing = false;
        bool loop = false;
        std::int32_t volume = 0;
        float gain = 1;
        const KernelTable* kernel = nullptr;
        // For sources above the output rate; made when the slot first plays one.
        std::unique_ptr<KernelTable> ownKernel;
        // Frames of rewritten parts (ResampleAhead), the one the play
        // position stands on (-1: none, or not looked for yet) and where.
        AheadParts ahead;
        bool hasAhead = false;
        int aheadPart = -1;
        std::size_t aheadAt = 0;
        std::size_t nextAheadPart = 0;  // the one to replace when all are taken
        std::uint32_t generation = 0;   // counts sounds loaded and rates changed
    };

    // The samples the filter reads, and how.
    struct Source {
        const std::int16_t* data;
        std::size_t frames;
        int channels;
        bool loop;
    };

    bool Valid(int slot) const { return slot >= 0 && slot < kSoundSlotCount; }
    void Prepare(Slot& slot);
    // Finds the resampled frame for the slot's position, if it is on one.
    void FindResampledFrame(Slot& slot);
    // Finds the part of the slot's ahead frames its position stands on.
    static bool LocateAhead(const Slot& slot, int& part, std::size_t& at);
    bool FindAhead(Slot& slot) { return LocateAhead(slot, slot.aheadPart, slot.aheadAt); }
    static void DropAhead(Slot& slot);
    // Keeps of the resampled frames only those that read none of the
    // rewritten source frames [firstFrame, endFrame).
    static void KeepResampledFramesClearOf(Slot& slot, std::size_t firstFrame,
                                           std::size_t endFrame);
    // The kernel a sound at `rate` is filtered with; built into `own` when
    // the sound is above the output rate.
    const KernelTable& KernelFor(std::uint32_t rate, std::uint32_t outputRate,
                                 std::unique_ptr<KernelTable>& own) const;
    // One output frame of `source` at `position` (32.32 source frames),
    // through `kernel`. Never inlined, so that resampling ahead and mixing
    // run the very same instructions.
    [[gnu::noinline]] static void Filter(const Source& source, const KernelTable& kernel,
                                         std::uint64_t position, float& left, float& right);
    static float Tap(const Source& source, std::int64_t frame, int channel);
    void Move(Slot& slot, std::uint64_t amount);
    void AdvanceSlot(Slot& slot, std::size_t frames);
    // Adds `frames` frames of the slot, scaled by `gain`, to the accumulator.
    void MixSlot(Slot& slot, float gain, std::size_t frames);

    static void BuildKernel(KernelTable& table, float cutoff);
    // The kernel of every source at or below the output rate, the same for
    // every mixer: worked out once, when the first sound needs it.
    static const KernelTable& UpsamplingKernel();

    std::uint32_t outputRate_;
    std::int32_t masterVolume_ = 0;
    float masterGain_ = 1;
    std::array<Slot, kSoundSlotCount> slots_;
    // Mixing is done in blocks of this many frames into a float accumulator.
    static constexpr std::size_t kBlockFrames = 512;
    std::array<float, kBlockFrames * 2> accumulator_{};
};

}  // namespace varnok
