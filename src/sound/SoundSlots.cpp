/*
 * Carries out slot changes in a common order: prepare without the lock, change the mixer under the
 * device's lock, then note the slot's name and hand the device a SoundCall. Start releases the
 * slot before it loads, so replacing a sound records Released and then Started. Write records
 * nothing.
 */
#include "sound/SoundSlots.hpp"

#include <string>

#include "platform/Platform.hpp"

namespace varnok {

// A second call keeps the device already open; after a failure device_ stays null, so a later call
// tries again.
bool SoundSlots::Open(Platform& platform) {
    if (device_) return true;
    device_ = platform.OpenAudio(mixer_, kPreferredRate);
    return device_ != nullptr;
}

bool SoundSlots::Start(int slot, std::string_view name, PcmLayout layout,
                       std::vector<std::int16_t> samples, bool loop, std::int32_t volume) {
    if (!device_ || !Valid(slot)) return false;
    // An invalid slot number has changed nothing by now, but from here on the old sound is gone
    // even when the layout is refused below.
    Release(slot);
    // At least one whole frame is needed: a single sample passes for one channel and is refused
    // for two.
    if (layout.rate == 0 || (layout.channels != 1 && layout.channels != 2) ||
        samples.size() < layout.channels)
        return false;
    // Counted before the samples are moved into the mixer; 48,000 samples give 96,000 bytes.
    const std::size_t bytes = samples.size() * 2;
    // Resampled here, once, rather than on the device's thread as it plays;
    // after the load this holds the slot's old frames, freed without the lock.
    ResampledSound resampled = mixer_.Resample(layout, samples, loop);
    std::vector<std::int16_t> freed;
    {
        // One lock spans all four calls, so the device's thread cannot play the new samples at the
        // old sound's position or volume.
        AudioLock lock(*device_);
        freed = mixer_.Load(slot, layout, std::move(samples), &resampled);
        mixer_.SetPosition(slot, 0);
        mixer_.SetVolume(slot, volume);
        mixer_.Play(slot, loop);
    }
    names_[static_cast<std::size_t>(slot)].Assign(name);
    SoundCall call;
    call.kind = SoundCall::Kind::Started;
    call.slot = slot;
    call.name = std::string(name);
    call.bytes = bytes;
    call.loop = loop;
    call.volume = volume;
    device_->Record(call);
    return true;
}

void SoundSlots::Write(int slot, std::size_t byteOffset, std::span<const std::int16_t> samples) {
    if (!device_) return;
    // Planning and writing take the lock separately; the plan carries what the resampling between
    // them needs.
    AheadPlan plan;
    {
        AudioLock lock(*device_);
        plan = mixer_.PlanAhead(slot);
    }
    // Resampled here, without the lock, so that the device's thread only
    // copies these frames when it plays this part; after the write this holds
    // the frames the slot let go, freed without the lock.
    AheadFrames ahead = mixer_.ResampleAhead(plan, byteOffset, samples);
    {
        AudioLock lock(*device_);
        mixer_.Write(slot, byteOffset, samples, &ahead);
    }
}

void SoundSlots::Release(int slot) {
    if (!device_ || !Holds(slot)) return;
    // Declared outside the lock's block, so their destructors run after the lock is gone.
    std::vector<std::int16_t> freed;
    ResampledSound freedFrames;
    Mixer::AheadParts freedParts;
    {
        AudioLock lock(*device_);
        freed = mixer_.Release(slot, &freedFrames, &freedParts);
    }
    names_[static_cast<std::size_t>(slot)].Clear();
    SoundCall call;
    call.kind = SoundCall::Kind::Released;
    call.slot = slot;
    device_->Record(call);
}

bool SoundSlots::Holds(int slot) const {
    return device_ && mixer_.Holds(slot);
}

bool SoundSlots::IsPlaying(int slot) const {
    if (!device_) return false;
    AudioLock lock(*device_);
    return mixer_.IsPlaying(slot);
}

bool SoundSlots::Loops(int slot) const {
    return device_ && mixer_.Loops(slot);
}

std::size_t SoundSlots::PositionBytes(int slot) const {
    if (!device_) return 0;
    AudioLock lock(*device_);
    return mixer_.PositionBytes(slot);
}

std::string_view SoundSlots::Name(int slot) const {
    // Valid comes first because the slot number indexes names_.
    return Valid(slot) && Holds(slot) ? names_[static_cast<std::size_t>(slot)].View()
                                      : std::string_view{};
}

void SoundSlots::SetVolume(int slot, std::int32_t hundredthsOfDecibel) {
    // An unchanged level returns before the lock and the record, so applying levels on every tick
    // adds no calls.
    if (!device_ || !Holds(slot) || mixer_.Volume(slot) == hundredthsOfDecibel) return;
    {
        AudioLock lock(*device_);
        mixer_.SetVolume(slot, hundredthsOfDecibel);
    }
    SoundCall call;
    call.kind = SoundCall::Kind::Volume;
    call.slot = slot;
    call.volume = hundredthsOfDecibel;
    device_->Record(call);
}

void SoundSlots::SetMasterVolume(std::int32_t hundredthsOfDecibel) {
    if (!device_ || mixer_.MasterVolume() == hundredthsOfDecibel) return;
    {
        AudioLock lock(*device_);
        mixer_.SetMasterVolume(hundredthsOfDecibel);
    }
    SoundCall call;
    call.kind = SoundCall::Kind::MasterVolume;
    call.volume = hundredthsOfDecibel;
    device_->Record(call);
}

}  // namespace varnok
