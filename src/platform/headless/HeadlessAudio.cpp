/*
 * Turns elapsed virtual time into audio frames. The platform calls CatchUp as its clock moves, and
 * the device pulls the frames now due, either mixing them into the capture or merely advancing the
 * source.
 */
#include "platform/headless/HeadlessAudio.hpp"

#include <algorithm>
#include <array>

#include "platform/AudioSource.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace varnok {

HeadlessAudioDevice::HeadlessAudioDevice(HeadlessPlatform& platform, AudioSource& source,
                                         std::uint32_t rate)
    : platform_(platform), source_(source), rate_(rate), openedAtMs_(platform.NowMs()) {
    source_.SetOutputRate(rate_);
}

HeadlessAudioDevice::~HeadlessAudioDevice() {
    platform_.AudioClosed(*this);
}

void HeadlessAudioDevice::Record(const SoundCall& call) {
    SoundCall noted = call;
    noted.atMs = platform_.NowMs();
    platform_.soundCalls.push_back(std::move(noted));
}

// `nowMs` must not lie before the opening, since the subtraction is unsigned. At a rate of 44100,
// 15 ms make 661 frames due and 30 ms make 1323, so the second call pulls 662.
void HeadlessAudioDevice::CatchUp(std::uint64_t nowMs) {
    // Counted from the opening, so that no rounding accumulates.
    const std::uint64_t due = (nowMs - openedAtMs_) * rate_ / 1000;
    if (due <= framesPulled_) return;
    std::uint64_t frames = due - framesPulled_;
    framesPulled_ = due;
    if (!platform_.captureAudio) {
        source_.Advance(static_cast<std::size_t>(frames));
        return;
    }
    std::array<std::int16_t, 2048> block;
    while (frames > 0) {
        // A frame is two samples, so 2500 frames go out as 1024, 1024 and 452.
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(frames, block.size() / 2));
        source_.Mix(block, count);
        platform_.capturedAudio.insert(platform_.capturedAudio.end(), block.begin(),
                                       block.begin() + static_cast<long>(count * 2));
        frames -= count;
    }
}

}  // namespace varnok
