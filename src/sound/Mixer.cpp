/*
 * Mixes several 16-bit mono or stereo sounds into one stereo stream, converting each to the output
 * rate with a windowed-sinc filter. A slot holds its samples and a 32.32 fixed-point position that
 * moves by a fixed step per output frame. Filtering can be done beforehand: Resample covers a
 * whole sound for Load, while PlanAhead, ResampleAhead and Write do so for parts of a buffer
 * rewritten during playback. Mix uses such frames when they stand exactly at the slot's position
 * and filters on the spot otherwise. The generation number ties frames made ahead to the sound and
 * rate they were planned for.
 */
#include "sound/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace varnok {

namespace {

// One source frame in 32.32 fixed point: the high half counts frames, the low half is the
// fraction. A step of kOne means the sound already has the output rate.
constexpr std::uint64_t kOne = std::uint64_t{1} << 32;
constexpr int kHalfTaps = Mixer::kTaps / 2;
// The kernel's first tap lies this many frames before the play position.
constexpr int kTapsBefore = kHalfTaps - 1;
// The phase index takes the top 7 bits of the 32-bit fraction; the rest
// interpolates between two phases.
constexpr int kPhaseShift = 32 - 7;
// The 7 bits taken by kPhaseShift index exactly this many phases, so the two must change together.
static_assert(Mixer::kPhases == 1 << 7);
// Scales the low 25 bits of the fraction to a share from 0 up to 1 between two phases.
constexpr float kPhaseFraction = 1.0f / static_cast<float>(1u << kPhaseShift);

// Upsampled sound keeps its spectrum up to this share of its Nyquist
// frequency; the kernel's transition band sits around it.
constexpr float kUpsamplingCutoff = 0.90f;
// The shape of the Kaiser window: a larger value suppresses more outside the pass band but widens
// the transition.
constexpr double kKaiserBeta = 7.0;

// Sums the power series of the modified Bessel function of order zero, which the Kaiser window is
// made of. Each term comes from the one before by the factor (x²/4)/k², and the sum ends once a
// term is too small to change a double.
double BesselI0(double x) {
    double sum = 1, term = 1;
    const double quarter = x * x / 4;
    for (int k = 1; k < 40; ++k) {
        term *= quarter / (static_cast<double>(k) * k);
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

std::int16_t Saturate(float value) {
    // Rounded and clamped before narrowing, so that a sum of loud sounds clips at the limit
    // instead of wrapping to the opposite sign.
    const long rounded = std::lrint(value);
    return static_cast<std::int16_t>(std::clamp<long>(rounded, -32768, 32767));
}

}  // namespace

float GainOfVolume(std::int32_t hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= kSilentVolume) return 0;
    if (hundredthsOfDecibel >= 0) return 1;
    // Amplitude is 10^(dB/20), and the input is in hundredths, hence 2000: -600 gives 10^-0.3,
    // about 0.5. Values above 0 have already become 1, so a volume cannot amplify.
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

// Fills one row of tap weights per fractional position: a sinc at the cutoff under a Kaiser
// window. The cutoff is stored with the table so that Prepare can tell whether it still fits.
void Mixer::BuildKernel(KernelTable& table, float cutoff) {
    table.cutoff = cutoff;
    const double pi = 3.14159265358979323846;
    const double i0Beta = BesselI0(kKaiserBeta);
    // One row more than there are phases: Filter blends each phase with the next, and the last
    // phase needs a row for fraction 1.
    for (int phase = 0; phase <= kPhases; ++phase) {
        const double fraction = static_cast<double>(phase) / kPhases;
        auto& row = table.rows[static_cast<std::size_t>(phase)];
        double sum = 0;
        double weights[kTaps];
        for (int t = 0; t < kTaps; ++t) {
            const double x = (t - kTapsBefore) - fraction;  // distance from the play position
            const double edge = x / kHalfTaps;
            double w = 0;
            // At fraction 0 the last tap lies exactly on the window's edge, and at fraction 1 the
            // first one does; both get weight 0. Inside the edge the square root's argument stays
            // positive.
            if (std::fabs(edge) < 1) {
                const double y = cutoff * x;
                // The quotient is 0/0 at the centre, where its limit is 1.
                const double sinc = y == 0 ? 1 : std::sin(pi * y) / (pi * y);
                w = cutoff * sinc * BesselI0(kKaiserBeta * std::sqrt(1 - edge * edge)) / i0Beta;
            }
            weights[t] = w;
            sum += w;
        }
        // A kernel summing to one passes a constant level unchanged.
        for (int t = 0; t < kTaps; ++t)
            row[static_cast<std::size_t>(t)] = static_cast<float>(weights[t] / sum);
    }
}

const Mixer::KernelTable& Mixer::UpsamplingKernel() {
    // Built on first use rather than with each mixer: it took a good part of
    // the engine's start-up. A function's static is made once, also when
    // the engine's thread and the music's ask for it together.
    static const KernelTable table = [] {
        KernelTable built;
        BuildKernel(built, kUpsamplingCutoff);
        return built;
    }();
    return table;
}

// Steps are divided by the output rate, so a rate of 0 is replaced here and refused in
// SetOutputRate.
Mixer::Mixer(std::uint32_t outputRate) : outputRate_(outputRate == 0 ? 48000 : outputRate) {}

// Changes the rate while sounds may be playing. Positions count source frames and stay valid;
// steps, kernels and frames resampled beforehand depend on the rate and are renewed or dropped.
void Mixer::SetOutputRate(std::uint32_t rate) {
    if (rate == 0 || rate == outputRate_) return;
    outputRate_ = rate;
    for (Slot& slot : slots_) {
        // Frames resampled for the old rate no longer fit.
        slot.resampledFrames = 0;
        slot.resampledAt = kNoFrame;
        DropAhead(slot);
        // Frames still being made from a plan of the old rate will fail the generation test in
        // Write.
        slot.generation += 1;
        if (!slot.samples.empty()) Prepare(slot);
    }
}

void Mixer::Prepare(Slot& slot) {
    // Source frames per output frame: 22050 Hz into 44100 Hz gives half of kOne, so each source
    // frame spans two output frames.
    slot.step = (static_cast<std::uint64_t>(slot.layout.rate) << 32) / outputRate_;
    // A step of 0 would leave the position standing and be divided by elsewhere.
    if (slot.step == 0) slot.step = 1;
    // Equal rates get a kernel too: a position with a fraction left over from an earlier output
    // rate still goes through Filter.
    if (slot.layout.rate <= outputRate_) {
        slot.kernel = &UpsamplingKernel();
        return;
    }
    // Above the output rate the kernel must also cut what the output cannot
    // hold, so its cutoff falls with the ratio.
    const float cutoff =
        kUpsamplingCutoff * static_cast<float>(outputRate_) / static_cast<float>(slot.layout.rate);
    if (!slot.ownKernel) slot.ownKernel = std::make_unique<KernelTable>();
    // Rebuilding is costly, so a slot's own table is kept while the cutoff stays the same. A 96000
    // Hz sound at 48000 Hz output needs 0.45.
    if (slot.ownKernel->cutoff != cutoff) BuildKernel(*slot.ownKernel, cutoff);
    slot.kernel = slot.ownKernel.get();
}

// Puts a sound into a slot, stopped and at its start, and returns the samples held before, so that
// the caller can free them when it chooses. An invalid index returns the new samples instead. The
// slot's volume is left alone. An unsupported layout leaves the slot empty.
std::vector<std::int16_t> Mixer::Load(int index, PcmLayout layout,
                                      std::vector<std::int16_t> samples,
                                      ResampledSound* resampled) {
    if (!Valid(index)) return samples;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    std::vector<std::int16_t> previous = std::move(slot.samples);
    slot.playing = false;
    slot.loop = false;
    slot.position = 0;
    slot.frames = 0;
    slot.resampledFirst = 0;
    slot.resampledResume = kNoPosition;
    slot.resampledFrames = 0;
    slot.resampledAt = kNoFrame;
    DropAhead(slot);
    slot.generation += 1;
    // The caller gets the old resampled values back in exchange. The new ones stay unused while
    // resampledFrames is 0.
    if (resampled) std::swap(slot.resampled, *resampled);
    if (layout.rate == 0 || (layout.channels != 1 && layout.channels != 2)) return previous;
    slot.samples = std::move(samples);
    slot.layout = layout;
    slot.frames = slot.samples.size() / layout.channels;
    Prepare(slot);
    if (resampled && slot.step != kOne && slot.frames > 0) {
        // Trusted only when its length is what Resample gives this sound.
        const std::uint64_t end = static_cast<std::uint64_t>(slot.frames) << 32;
        // Rounded up, as a last partial step still starts inside the sound: 3 source frames at a
        // step of 2 give output frames at 0 and 2.
        const std::uint64_t frames = (end + slot.step - 1) / slot.step;
        if (slot.resampled.values.size() == frames * layout.channels)
            slot.resampledFrames = static_cast<std::size_t>(frames);
        // The slot does not loop yet, so frames made for looping are found later, when Play sets
        // the loop flag.
        FindResampledFrame(slot);
    }
    return previous;
}

// Empties a slot and hands its buffers to the caller: the samples as the result, the resampled
// values and the parts made ahead by swapping. Raising the generation makes Write refuse frames
// planned for the released sound.
std::vector<std::int16_t> Mixer::Release(int index, ResampledSound* resampled, AheadParts* ahead) {
    if (!Valid(index)) return {};
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.playing = false;
    slot.loop = false;
    slot.position = 0;
    slot.frames = 0;
    slot.resampledFirst = 0;
    slot.resampledResume = kNoPosition;
    slot.resampledFrames = 0;
    slot.resampledAt = kNoFrame;
    DropAhead(slot);
    slot.generation += 1;
    if (resampled) std::swap(slot.resampled, *resampled);
    if (ahead) std::swap(slot.ahead, *ahead);
    // A member is not moved by a plain return; without the move the samples would be copied and
    // the slot would still hold them.
    return std::move(slot.samples);
}

// Converts a whole sound before it is loaded, without touching any slot. The result is empty when
// the rates already match, when there are no whole frames, or when the values would exceed
// kMaxResampledBytes; the mixer then plays the samples directly or filters them live.
ResampledSound Mixer::Resample(PcmLayout layout, std::span<const std::int16_t> samples,
                               bool loop) const {
    if (layout.rate == 0 || (layout.channels != 1 && layout.channels != 2)) return {};
    // Must be the same calculation as in Prepare, since FindResampledFrame turns a slot's position
    // into a frame number by dividing by its step.
    std::uint64_t step = (static_cast<std::uint64_t>(layout.rate) << 32) / outputRate_;
    if (step == 0) step = 1;
    const std::size_t sourceFrames = samples.size() / layout.channels;
    if (step == kOne || sourceFrames == 0) return {};
    const std::uint64_t end = static_cast<std::uint64_t>(sourceFrames) << 32;
    const std::uint64_t frames = (end + step - 1) / step;
    if (frames * layout.channels * sizeof(float) > kMaxResampledBytes) return {};
    std::unique_ptr<KernelTable> own;
    const KernelTable* kernel = &KernelFor(layout.rate, outputRate_, own);
    // The loop flag decides what the taps read beyond either end, so the result suits one way of
    // playing, which is recorded in out.loop.
    const Source source{samples.data(), sourceFrames, layout.channels, loop};
    ResampledSound out;
    out.loop = loop;
    out.values.resize(frames * layout.channels);
    float* to = out.values.data();
    for (std::uint64_t k = 0; k < frames; ++k) {
        float left, right;
        Filter(source, *kernel, k * step, left, right);
        *to++ = left;
        if (layout.channels == 2) *to++ = right;
    }
    return out;
}

// Returns the shared table or one built into own, so own must live as long as the returned
// reference is used.
const Mixer::KernelTable& Mixer::KernelFor(std::uint32_t rate, std::uint32_t outputRate,
                                           std::unique_ptr<KernelTable>& own) const {
    // The kernel the slot gets (Prepare).
    if (rate <= outputRate) return UpsamplingKernel();
    own = std::make_unique<KernelTable>();
    BuildKernel(*own,
                kUpsamplingCutoff * static_cast<float>(outputRate) / static_cast<float>(rate));
    return *own;
}

// Copies what ResampleAhead needs from the slot, so that the slow filtering can run later without
// reading it. The plan stays invalid for an empty slot and for a sound at the output rate, which
// needs no filtering.
AheadPlan Mixer::PlanAhead(int index) const {
    AheadPlan plan;
    if (!Holds(index)) return plan;
    const Slot& slot = slots_[static_cast<std::size_t>(index)];
    if (slot.step == kOne || slot.frames == 0) return plan;
    plan.valid = true;
    plan.layout = slot.layout;
    plan.outputRate = outputRate_;
    plan.position = slot.position;
    plan.step = slot.step;
    plan.frames = slot.frames;
    plan.loop = slot.loop;
    plan.generation = slot.generation;
    return plan;
}

// Filters the part of a buffer that is about to be written, at the very positions the play
// position will reach there. It works from the plan and the given samples alone; Write later
// decides whether the result still fits the slot.
AheadFrames Mixer::ResampleAhead(const AheadPlan& plan, std::size_t byteOffset,
                                 std::span<const std::int16_t> samples) const {
    if (!plan.valid || plan.step == 0) return {};
    const std::size_t channels = plan.layout.channels;
    // A sample has 2 bytes, so a part that begins in the middle of a frame is refused.
    if (byteOffset % (2 * channels) != 0) return {};
    const std::size_t first = byteOffset / (2 * channels);
    if (first >= plan.frames) return {};
    const std::size_t count = std::min(samples.size() / channels, plan.frames - first);
    if (count <= static_cast<std::size_t>(kTaps)) return {};
    // Only frames whose every tap lies inside the part: from the first with
    // kTapsBefore taps before it to the last with kHalfTaps after it.
    const std::uint64_t low = static_cast<std::uint64_t>(first + kTapsBefore) << 32;
    // Exclusive: a frame here would have its last tap on first + count, one past the part.
    const std::uint64_t high = static_cast<std::uint64_t>(first + count - kHalfTaps) << 32;
    const std::uint64_t end = static_cast<std::uint64_t>(plan.frames) << 32;
    const std::uint64_t step = plan.step;
    const std::uint64_t at = plan.position;
    // The play position moves on by whole steps and wraps at the end of a
    // loop, so the first frame of its next pass through the part is known.
    std::uint64_t start;
    if (at <= low) {
        // Rounds up to the first whole step at or past low: from 5 with a step of 3 and low 12,
        // that is 5 + 9 = 14.
        start = at + (low - at + step - 1) / step * step;
    } else if (plan.loop) {
        // The part is moved one loop ahead, reached by whole steps, and moved back. With end 100,
        // position 90, step 3 and low 12, 24 is added and 100 taken off, giving 14, just as 90,
        // 93, 96, 99, 2, 5, 8, 11, 14 does.
        start = at + (low + end - at + step - 1) / step * step - end;
    } else {
        return {};  // a sound played once does not come back
    }
    // A step can be larger than the usable range and jump over it.
    if (start >= high) return {};
    const std::uint64_t frames = (high - start + step - 1) / step;
    if (frames * channels * sizeof(float) > kMaxResampledBytes) return {};
    std::unique_ptr<KernelTable> own;
    const KernelTable& kernel = KernelFor(plan.layout.rate, plan.outputRate, own);
    AheadFrames out;
    out.start = start;
    out.step = step;
    out.frames = static_cast<std::size_t>(frames);
    out.firstFrame = first;
    out.endFrame = first + count;
    out.generation = plan.generation;
    out.values.resize(out.frames * channels);
    // The part alone, read from its own samples: the very taps the slot's
    // buffer would give these frames.
    const Source source{samples.data(), count, static_cast<int>(channels), false};
    // The source begins at the part's first frame, so positions are shifted by it before
    // filtering.
    const std::uint64_t origin = static_cast<std::uint64_t>(first) << 32;
    float* to = out.values.data();
    for (std::uint64_t k = 0; k < frames; ++k) {
        float left, right;
        Filter(source, kernel, start - origin + k * step, left, right);
        *to++ = left;
        if (channels == 2) *to++ = right;
    }
    return out;
}

// Looks for a part made ahead that has a frame exactly at the slot's position, without changing
// the slot. On failure part is -1 and at is left unset.
bool Mixer::LocateAhead(const Slot& slot, int& part, std::size_t& at) {
    part = -1;
    if (!slot.hasAhead) return false;
    for (int i = 0; i < kAheadParts; ++i) {
        const AheadFrames& frames = slot.ahead[static_cast<std::size_t>(i)];
        // The position is compared with the start first, because the unsigned subtraction below
        // would wrap for a part that lies ahead.
        if (frames.frames == 0 || frames.step != slot.step || slot.position < frames.start)
            continue;
        const std::uint64_t distance = slot.position - frames.start;
        // Only an exact hit counts: with start 14 and step 3, position 20 is frame 2, while 21
        // falls between frames.
        if (distance % slot.step != 0 || distance / slot.step >= frames.frames) continue;
        part = i;
        at = static_cast<std::size_t>(distance / slot.step);
        return true;
    }
    return false;
}

void Mixer::DropAhead(Slot& slot) {
    // The values stay until they are handed back (Write, Release), so that
    // nothing is freed under the lock.
    for (AheadFrames& frames : slot.ahead)
        frames.frames = 0;
    slot.hasAhead = false;
    slot.aheadPart = -1;
}

// Sets resampledAt to match the current position, or to kNoFrame so that the mixer takes another
// way. It is called whenever the position or loop flag changes other than by the mixer's single
// steps.
void Mixer::FindResampledFrame(Slot& slot) {
    slot.aheadPart = -1;  // looked for again when it is needed
    slot.resampledAt = kNoFrame;
    // Frames made for looping and for playing once differ near the ends, where the taps read
    // either wrapped samples or silence.
    if (slot.resampledFrames == 0 || slot.loop != slot.resampled.loop) return;
    // Every frame of the resampled sound stands at a whole number of steps.
    if (slot.position % slot.step != 0) return;
    const std::uint64_t frame = slot.position / slot.step;
    if (frame >= slot.resampledFirst && frame < slot.resampledFrames)
        slot.resampledAt = static_cast<std::size_t>(frame);
}

// Tells whether the frame at the current position is already resampled, either from the whole
// sound or from a part made ahead. It does not ask whether the slot is playing.
bool Mixer::PlaysResampled(int index) const {
    if (!Holds(index)) return false;
    const Slot& slot = slots_[static_cast<std::size_t>(index)];
    int part;
    std::size_t at;
    return slot.resampledAt != kNoFrame || slot.aheadPart >= 0 || LocateAhead(slot, part, at);
}

// Starts from the current position, so a stopped sound resumes where it was.
void Mixer::Play(int index, bool loop) {
    if (!Holds(index)) return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.loop = loop;
    // A looping sound set to its very end goes on from its start.
    if (loop && (slot.position >> 32) >= slot.frames) slot.position = 0;
    // A sound played once that stands at its end does not start; SetPosition has to move it back
    // first.
    slot.playing = slot.frames > 0 && (loop || (slot.position >> 32) < slot.frames);
    FindResampledFrame(slot);
}

void Mixer::Stop(int index) {
    if (Valid(index)) slots_[static_cast<std::size_t>(index)].playing = false;
}

// Moves to the whole frame holding the byte offset: 10 bytes into a stereo sound is 10 / 4 = frame
// 2. Offsets past the end become the end, and the playing flag does not change.
void Mixer::SetPosition(int index, std::size_t byteOffset) {
    if (!Holds(index)) return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    const std::size_t frame = byteOffset / (2u * slot.layout.channels);
    slot.position = static_cast<std::uint64_t>(std::min(frame, slot.frames)) << 32;
    FindResampledFrame(slot);
}

std::size_t Mixer::PositionBytes(int index) const {
    if (!Holds(index)) return 0;
    const Slot& slot = slots_[static_cast<std::size_t>(index)];
    // The fraction is dropped, so the result lies on a frame boundary and is at most the sound's
    // size.
    const std::size_t frame = std::min<std::size_t>(slot.position >> 32, slot.frames);
    return frame * 2u * slot.layout.channels;
}

// Narrows the range of resampled frames still usable after a rewrite, from resampledFirst up to
// resampledFrames. Frames behind the play position are given up as well.
void Mixer::KeepResampledFramesClearOf(Slot& slot, std::size_t firstFrame, std::size_t endFrame) {
    // The resampled frames were of the samples as they were: from the play
    // position on, those between the rewritten frames (or their images one
    // loop before or after) and the next image ahead stay right.
    if (slot.resampledAt == kNoFrame || slot.frames <= static_cast<std::size_t>(kTaps)) {
        slot.resampledFrames = 0;
        slot.resampledAt = kNoFrame;
        return;
    }
    const auto frames = static_cast<std::int64_t>(slot.frames);
    const auto at = static_cast<std::int64_t>(slot.position >> 32);
    // The first and last source frame that the kernel reads at the play position, both inclusive.
    const std::int64_t tapsFirst = at - kTapsBefore, tapsLast = at + kHalfTaps;
    std::int64_t ahead = INT64_MAX;  // the nearest image wholly ahead of the taps
    std::int64_t read = INT64_MIN;   // the end of the image the taps read now
    // A loop also meets the rewritten frames one pass earlier or later: in a loop of 1000 frames
    // at position 900, a rewrite of 0 to 100 lies ahead as 1000 to 1100.
    for (int pass = slot.loop ? -1 : 0; pass <= (slot.loop ? 1 : 0); ++pass) {
        const std::int64_t from = static_cast<std::int64_t>(firstFrame) + pass * frames;
        const std::int64_t to = static_cast<std::int64_t>(endFrame) + pass * frames;
        if (tapsFirst < to && from <= tapsLast)
            read = std::max(read, to);
        else if (from > tapsLast)
            ahead = std::min(ahead, from);
    }
    const std::uint64_t step = slot.step;
    std::size_t first = slot.resampledAt;
    // The kernel is reading rewritten samples right now, so the current resampled frame is out of
    // date.
    if (read != INT64_MIN) {
        // From the first frame whose first tap is past them on; the mixer
        // takes them up again when its position gets there.
        const std::uint64_t clear = static_cast<std::uint64_t>(read + kTapsBefore) << 32;
        // Rounded up to a whole step, as resampled frames stand there; the mixer's position will
        // meet frame * step exactly.
        const std::uint64_t frame = (clear + step - 1) / step;
        first = frame < slot.resampledFrames ? static_cast<std::size_t>(frame) : kNoFrame;
        slot.resampledAt = kNoFrame;
        slot.resampledResume = first == kNoFrame ? kNoPosition : frame * step;
    }
    if (ahead != INT64_MAX) {
        // Up to the first frame whose last tap reaches the image ahead.
        const std::uint64_t reach = static_cast<std::uint64_t>(ahead - kHalfTaps) << 32;
        // Exclusive, and rounded up: the frame with this number is the first whose taps touch
        // rewritten samples.
        const std::uint64_t limit = (reach + step - 1) / step;
        if (limit < slot.resampledFrames) slot.resampledFrames = static_cast<std::size_t>(limit);
    }
    // Nothing usable lies between the two images, so the whole resampled sound is given up.
    if (first == kNoFrame || first >= slot.resampledFrames) {
        slot.resampledFrames = 0;
        slot.resampledAt = kNoFrame;
        return;
    }
    // FindResampledFrame refuses frames before this one, which keeps later seeks and wraps off the
    // outdated values.
    slot.resampledFirst = first;
    if (slot.resampledAt != kNoFrame && slot.resampledAt >= slot.resampledFrames)
        slot.resampledAt = kNoFrame;
}

// Replaces part of a slot's samples, also while it plays, and drops what was resampled from the
// old ones. Samples past the end are cut off, so the sound keeps its size. Frames made ahead are
// taken over if they fit; otherwise the caller keeps them.
void Mixer::Write(int index, std::size_t byteOffset, std::span<const std::int16_t> samples,
                  AheadFrames* ahead) {
    if (!Holds(index)) return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    const std::size_t first = byteOffset / 2;
    if (first >= slot.samples.size()) return;
    const std::size_t count = std::min(samples.size(), slot.samples.size() - first);
    std::memcpy(slot.samples.data() + first, samples.data(), count * sizeof(std::int16_t));
    const std::size_t channels = slot.layout.channels;
    const std::size_t firstFrame = first / channels;
    // Rounded up, so a frame of which just one channel was written counts as rewritten.
    const std::size_t endFrame = (first + count + channels - 1) / channels;
    KeepResampledFramesClearOf(slot, firstFrame, endFrame);
    slot.hasAhead = false;
    for (AheadFrames& frames : slot.ahead) {
        // A part made ahead is dropped when its source frames overlap the written range; its
        // values stay in place until swapped out.
        if (frames.firstFrame < endFrame && firstFrame < frames.endFrame) frames.frames = 0;
        if (frames.frames != 0) slot.hasAhead = true;
    }
    slot.aheadPart = -1;
    if (!ahead || ahead->frames == 0) return;
    // Trusted only when made for this sound at this rate and for this part
    // (the caller hands over the frames of the samples it writes).
    if (ahead->generation != slot.generation || ahead->step != slot.step ||
        ahead->firstFrame != firstFrame || ahead->endFrame > endFrame ||
        ahead->values.size() != ahead->frames * channels || first % channels != 0)
        return;
    // A free place is used first; when all are taken, they are replaced in turn.
    std::size_t place = kAheadParts;
    for (std::size_t i = 0; i < kAheadParts && place == kAheadParts; ++i)
        if (slot.ahead[i].frames == 0) place = i;
    if (place == kAheadParts) {
        place = slot.nextAheadPart;
        slot.nextAheadPart = (slot.nextAheadPart + 1) % kAheadParts;
    }
    // The swap leaves the replaced part with the caller, so no memory is freed here.
    std::swap(slot.ahead[place], *ahead);
    slot.hasAhead = true;
}

bool Mixer::Holds(int index) const {
    return Valid(index) && !slots_[static_cast<std::size_t>(index)].samples.empty();
}

bool Mixer::IsPlaying(int index) const {
    return Holds(index) && slots_[static_cast<std::size_t>(index)].playing;
}

bool Mixer::Loops(int index) const {
    return Holds(index) && slots_[static_cast<std::size_t>(index)].loop;
}

std::size_t Mixer::SizeBytes(int index) const {
    return Holds(index) ? slots_[static_cast<std::size_t>(index)].samples.size() * 2 : 0;
}

PcmLayout Mixer::Layout(int index) const {
    return Holds(index) ? slots_[static_cast<std::size_t>(index)].layout : PcmLayout{};
}

// Works on an empty slot too, and Load and Release keep the setting. The gain is computed once
// here instead of in every mixed block.
void Mixer::SetVolume(int index, std::int32_t hundredthsOfDecibel) {
    if (!Valid(index)) return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.volume = hundredthsOfDecibel;
    slot.gain = GainOfVolume(hundredthsOfDecibel);
}

std::int32_t Mixer::Volume(int index) const {
    return Valid(index) ? slots_[static_cast<std::size_t>(index)].volume : 0;
}

void Mixer::SetMasterVolume(std::int32_t hundredthsOfDecibel) {
    masterVolume_ = hundredthsOfDecibel;
    masterGain_ = GainOfVolume(hundredthsOfDecibel);
}

// Moves the position by any distance. A loop wraps by remainder, which keeps the fraction and
// copes with several passes at once; a sound played once stops exactly at its end. The slot must
// have frames, or the remainder would divide by zero.
void Mixer::Move(Slot& slot, std::uint64_t amount) {
    const std::uint64_t end = static_cast<std::uint64_t>(slot.frames) << 32;
    slot.position += amount;
    if (slot.position < end) return;
    if (slot.loop) {
        slot.position %= end;
    } else {
        slot.position = end;
        slot.playing = false;
    }
}

void Mixer::AdvanceSlot(Slot& slot, std::size_t frames) {
    // In parts, so that step x frames cannot overflow 64 bits.
    while (frames > 0 && slot.playing) {
        // At a ratio of 2 one part moves 2^33 * 2^20 = 2^53, well inside 64 bits.
        const std::size_t part = std::min<std::size_t>(frames, 1u << 20);
        Move(slot, slot.step * part);
        frames -= part;
    }
    // resampledAt was not counted along during the move and has to be found anew.
    FindResampledFrame(slot);
}

void Mixer::Advance(std::size_t frames) {
    for (Slot& slot : slots_)
        if (slot.playing && slot.frames > 0) AdvanceSlot(slot, frames);
}

// Reads one sample for the kernel where it may reach past the sound: silence when played once, the
// wrapped frame in a loop.
float Mixer::Tap(const Source& source, std::int64_t frame, int channel) {
    const auto frames = static_cast<std::int64_t>(source.frames);
    if (frame < 0 || frame >= frames) {
        if (!source.loop) return 0;
        frame %= frames;
        // The remainder of a negative number is negative in C++: in a loop of 10, frame -3 stays
        // -3 and becomes 7 here.
        if (frame < 0) frame += frames;
    }
    return source.data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(source.channels) +
                       static_cast<std::size_t>(channel)];
}

// Computes one output frame at a 32.32 position as the weighted sum of kTaps source frames. The
// results keep the 16-bit scale and may exceed it; Saturate limits them after mixing.
void Mixer::Filter(const Source& source, const KernelTable& table, std::uint64_t position,
                   float& left, float& right) {
    const auto frame = static_cast<std::int64_t>(position >> 32);
    const auto fraction = static_cast<std::uint32_t>(position);
    const int channels = source.channels;
    // The kernel for this fractional position, interpolated between the two
    // nearest phases of the table.
    const std::uint32_t phase = fraction >> kPhaseShift;
    // A fraction of 0x81000000 is phase 64 with 2^24 of 2^25 left over, so the two rows are
    // blended half and half.
    const float between = static_cast<float>(fraction & ((1u << kPhaseShift) - 1)) * kPhaseFraction;
    const auto& lower = table.rows[phase];
    const auto& upper = table.rows[phase + 1];
    float kernel[kTaps];
    for (int t = 0; t < kTaps; ++t)
        kernel[t] = lower[t] + between * (upper[t] - lower[t]);
    const std::int64_t first = frame - kTapsBefore;
    left = right = 0;
    // With all taps inside the sound, the samples are read directly; just the frames near its ends
    // pay for the checks in Tap.
    if (first >= 0 && first + kTaps <= static_cast<std::int64_t>(source.frames)) {
        const std::int16_t* s = source.data + first * channels;
        if (channels == 1) {
            for (int t = 0; t < kTaps; ++t)
                left += kernel[t] * s[t];
            right = left;
        } else {
            for (int t = 0; t < kTaps; ++t) {
                left += kernel[t] * s[2 * t];
                right += kernel[t] * s[2 * t + 1];
            }
        }
    } else {
        for (int t = 0; t < kTaps; ++t) {
            left += kernel[t] * Tap(source, first + t, 0);
            // For a mono source this is channel 0 again, so both sides get the same value.
            right += kernel[t] * Tap(source, first + t, channels - 1);
        }
    }
}

// Adds a slot's frames to the accumulator, taking each from the cheapest source that has it: the
// samples themselves, the resampled sound, a part made ahead, and last the live filter. The
// counters for resampled frames move together with the position, so a change to one must keep the
// others in step.
void Mixer::MixSlot(Slot& slot, float gain, std::size_t frames) {
    const std::uint64_t end = static_cast<std::uint64_t>(slot.frames) << 32;
    const int channels = slot.layout.channels;
    const std::int16_t* data = slot.samples.data();
    const bool direct = slot.step == kOne;
    const Source source{data, slot.frames, channels, slot.loop};
    float* out = accumulator_.data();
    for (std::size_t f = 0; f < frames; ++f, out += 2) {
        const auto frame = static_cast<std::int64_t>(slot.position >> 32);
        const auto fraction = static_cast<std::uint32_t>(slot.position);
        float left, right;
        // At equal rates and on a whole frame, the sample is the output. A leftover fraction keeps
        // the slot off this path.
        if (direct && fraction == 0) {
            const std::int16_t* s = data + frame * channels;
            left = s[0];
            right = s[channels - 1];
        } else if (slot.resampledAt != kNoFrame) {
            const float* r = slot.resampled.values.data() + slot.resampledAt * channels;
            left = r[0];
            right = r[channels - 1];
        } else if (slot.aheadPart >= 0 || (slot.hasAhead && FindAhead(slot))) {
            const float* r = slot.ahead[static_cast<std::size_t>(slot.aheadPart)].values.data() +
                             slot.aheadAt * channels;
            left = r[0];
            right = r[channels - 1];
        } else {
            Filter(source, *slot.kernel, slot.position, left, right);
        }
        out[0] += left * gain;
        out[1] += right * gain;
        slot.position += slot.step;
        // Running off the usable frames, here or in the part below, just makes the next frame look
        // for another source.
        if (slot.resampledAt != kNoFrame && ++slot.resampledAt >= slot.resampledFrames)
            slot.resampledAt = kNoFrame;
        if (slot.aheadPart >= 0 &&
            ++slot.aheadAt >= slot.ahead[static_cast<std::size_t>(slot.aheadPart)].frames)
            slot.aheadPart = -1;
        if (slot.position >= end) {
            if (slot.loop) {
                // The remainder carries the overshoot into the next pass, so the loop's pitch and
                // timing do not drift.
                slot.position %= end;
                FindResampledFrame(slot);
            } else {
                slot.position = end;
                slot.playing = false;
                // The rest of the block receives nothing from this slot; the accumulator was
                // cleared beforehand.
                return;
            }
        } else if (slot.position == slot.resampledResume) {
            // Past rewritten samples, back on frames resampled beforehand.
            slot.resampledResume = kNoPosition;
            FindResampledFrame(slot);
        }
    }
}

// Fills the output with interleaved stereo, replacing what was there, one block at a time to fit
// the accumulator. A request larger than the output span is cut to whole frames that fit.
void Mixer::Mix(std::span<std::int16_t> stereoOut, std::size_t frames) {
    frames = std::min(frames, stereoOut.size() / 2);
    std::int16_t* out = stereoOut.data();
    while (frames > 0) {
        const std::size_t block = std::min(frames, kBlockFrames);
        std::fill(accumulator_.begin(), accumulator_.begin() + static_cast<long>(block * 2), 0.0f);
        for (Slot& slot : slots_) {
            if (!slot.playing || slot.frames == 0) continue;
            const float gain = slot.gain * masterGain_;
            // A gain of 0, from the slot or the master volume, saves the filtering but not the
            // movement.
            if (gain == 0) {
                // Silent slots still move on, as a muted buffer keeps playing.
                AdvanceSlot(slot, block);
                continue;
            }
            MixSlot(slot, gain, block);
        }
        // Limited after all slots are added, so loud sounds of opposite sign can cancel before
        // clipping.
        for (std::size_t i = 0; i < block * 2; ++i)
            out[i] = Saturate(accumulator_[i]);
        out += block * 2;
        frames -= block;
    }
}

}  // namespace varnok
