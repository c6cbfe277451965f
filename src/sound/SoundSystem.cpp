/*
 * Turns a name or a block of encoded bytes into a sound in a fixed slot: find it in an archive
 * family, decode it, then give the samples and a volume to SoundSlots. Encoded data is decoded
 * before the slot is emptied, so bytes that fail to decode leave the old sound playing. `ready`
 * guards the operations that touch the device. Volumes are read from the settings when a sound
 * starts and again when ApplyVolumes runs.
 */
#include "sound/SoundSystem.hpp"

#include "core/ShiftJis.hpp"
#include "platform/Platform.hpp"
#include "resources/ArchiveSet.hpp"
#include "resources/PlayerSettings.hpp"
#include "sound/format/VorbisDecode.hpp"
#include "sound/format/Wady.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"

namespace varnok {

namespace {

// The settings dialog's voice test plays even while another window is active.
constexpr std::string_view kVoiceTestName = "SAMPLECV";
constexpr std::string_view kAnimationSoundName = "(animation)";

// The slot layout a WADY header's format record describes, or nullopt when a
// sound device could not play it.
std::optional<PcmLayout> LayoutOf(const PcmFormat& format) {
    // A 16-bit, two-channel record at 44,100 Hz gives {44100, 2}; the same record with 8 bits
    // gives nullopt.
    if (format.formatTag != 1 || format.bitsPerSample != 16 || format.samplesPerSecond == 0 ||
        (format.channels != 1 && format.channels != 2))
        return std::nullopt;
    return PcmLayout{format.samplesPerSecond, format.channels};
}

}  // namespace

bool SoundSystem::InitSound() {
    if (ready) return true;
    if (!slots.Open(parts_.platform)) return false;
    masterVolume = 0;
    // Set before ApplyMasterVolume, which returns at once while this is false.
    ready = true;
    ApplyMasterVolume();
    return true;
}

bool SoundSystem::GameWindowActive() const {
    return parts_.platform.WindowHasFocus();
}

void SoundSystem::PlaySoundByName(std::string_view name) {
    if (!ready) return;
    if (!sjis::EqualsIgnoreCase(name, kVoiceTestName) && !GameWindowActive()) return;
    const PlayerSettings& settings = parts_.settings;
    const ArchiveSet& archives = parts_.archives;
    // With voices switched off their archives are not searched at all, so a name held there goes
    // on to the effect archives.
    if (settings.voicesEnabled != 0) {
        if (const auto location = archives.Find(ArchiveFamily::Voices, name)) {
            // Found in a voice archive: the effect archives are not searched,
            // even when this one cannot be read.
            if (const auto bytes = archives.Read(*location)) PlayVoice(name, *bytes);
            return;
        }
    }
    if (settings.soundEffectsEnabled != 0) {
        if (const auto location = archives.Find(ArchiveFamily::SoundEffects, name)) {
            // Everything in the third effect archive loops.
            int slot = kEffectSlot;
            if (location->archive == ArchiveId::Effects2) {
                // Stored before the read, so the state names the requested loop even when its
                // bytes cannot be read or decoded.
                parts_.state.loopEffectName.Assign(name);
                slot = kLoopEffectSlot;
            }
            if (const auto bytes = archives.Read(*location)) PlayEffect(slot, name, *bytes);
        }
    }
}

void SoundSystem::PlayEffect(int slot, std::string_view name, std::span<const std::uint8_t> bytes) {
    const auto header = ReadWadyHeader(bytes);
    if (!header) return;
    auto samples = DecodeWadyRamp(bytes);
    if (!samples) return;
    // Stops the old sound even if the layout is then refused; the release inside Start finds the
    // slot already empty.
    ReleaseSlot(slot);
    const auto layout = LayoutOf(header->format);
    if (!layout) return;
    // The slot alone decides looping: the same bytes play once in slot 1 and repeat in slot 2.
    slots.Start(slot, name, *layout, std::move(*samples), slot == kLoopEffectSlot,
                SlotVolume(slot));
}

void SoundSystem::PlayVoice(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto sound = DecodeVorbis(bytes);
    if (!sound) return;
    // The decoded rate and channel count are not checked here; Start refuses a layout it cannot
    // play and leaves the voice slot empty.
    slots.Start(kVoiceSlot, name, {sound->rate, sound->channels}, std::move(sound->samples), false,
                SlotVolume(kVoiceSlot));
}

void SoundSystem::PlayUnlessSkipping(std::string_view name) {
    if (parts_.shell.skipMode != 0) return;
    PlaySoundByName(name);
}

bool SoundSystem::VoiceExists(std::string_view name) const {
    return parts_.archives.Find(ArchiveFamily::VoiceNames, name).has_value();
}

void SoundSystem::StopVoice() {
    if (ready) ReleaseSlot(kVoiceSlot);
}

void SoundSystem::StopVoiceAfterClick() {
    if (parts_.settings.voiceThrough == 0) StopVoice();
}

void SoundSystem::StopLoopEffect() {
    if (!ready) return;
    parts_.state.loopEffectName.Clear();
    ReleaseSlot(kLoopEffectSlot);
}

// Leaves loopEffectName as it is, unlike StopLoopEffect, so the state still names the loop that
// was playing.
void SoundSystem::StopAllSounds() {
    if (!ready) return;
    for (int slot = 0; slot < kSoundSlotCount; ++slot)
        ReleaseSlot(slot);
}

bool SoundSystem::IsVoiceOrEffectPlaying() const {
    return ready && (slots.IsPlaying(kVoiceSlot) || slots.IsPlaying(kEffectSlot));
}

// PlaySoundByName does not ask this, so a caller that wants the filter must ask first. "SEH3"
// reads effectCategories[3], while "SEH7" and names shorter than four characters are allowed.
bool SoundSystem::CategoryAllows(std::string_view name) const {
    if (name.size() < 4 || name.substr(0, 3) != "SEH") return true;
    const char digit = name[3];
    if (digit < '0' || digit > '4') return true;
    return parts_.settings.effectCategories[static_cast<std::size_t>(digit - '0')] != 0;
}

std::int32_t SoundSystem::SlotVolume(int slot) const {
    const auto& volumes = parts_.settings.volumes;  // Vol1 .. Vol4
    switch (slot) {
        case kVoiceSlot:
            return volumes[0];
        case kEffectSlot:
        case kLoopEffectSlot:
            return volumes[1];
        case kMusicRingSlot:
        case kSpareMusicSlot:
        case kTrackSlot:
            return volumes[2];
        default:
            return volumes[3];
    }
}

void SoundSystem::ApplyMasterVolume() {
    if (!ready) return;
    // Muting wins over both other conditions. Focus is sampled only at this call, so a focus
    // change is heard once this runs again.
    const bool heard =
        !muted && (parts_.settings.directSoundGlobal != 0 || parts_.platform.WindowHasFocus());
    // masterVolume itself is not overwritten, so the level returns when the silence ends.
    slots.SetMasterVolume(heard ? masterVolume : kSilentVolume);
}

void SoundSystem::ApplyVolumes() {
    if (!ready) return;
    ApplyMasterVolume();
    // Empty slots are passed over, since Start sets a volume with each new sound.
    for (int slot = 0; slot < kSoundSlotCount; ++slot)
        if (slots.Holds(slot)) slots.SetVolume(slot, SlotVolume(slot));
}

void SoundSystem::SetMuted(bool mute) {
    // Stored before ApplyVolumes, which reads it through ApplyMasterVolume. Without a device the
    // flag is still kept, and InitSound applies it if it succeeds later.
    muted = mute;
    ApplyVolumes();
}

void SoundSystem::ReplayLastVoice(std::string_view lastVoice) {
    PlayUnlessSkipping(lastVoice);
}

void SoundSystem::PlayAnimationSound(std::span<const std::uint8_t> bytes) {
    if (!ready) return;
    const auto header = ReadWadyHeader(bytes);
    if (!header) return;
    // The play-once state of the music silences every delta-coded sound.
    auto samples =
        DecodeWadyDelta(bytes, parts_.state.variables.S(SystemValue::MusicStreamState) == 2);
    if (!samples) return;
    ReleaseSlot(kTrackSlot);
    const auto layout = LayoutOf(header->format);
    if (!layout) return;
    // The effect volume is passed by hand because SlotVolume(kTrackSlot) would give the music
    // volume.
    slots.Start(kTrackSlot, kAnimationSoundName, *layout, std::move(*samples), false,
                SlotVolume(kEffectSlot));
}

void SoundSystem::PlayMovieSound(PcmLayout layout, std::vector<std::int16_t> samples) {
    if (!ready) return;
    // Slot 5 is shared, so starting a movie's sound also ends whole-track music or an animation's
    // sound there.
    ReleaseSlot(kTrackSlot);
    slots.Start(kTrackSlot, "(movie)", layout, std::move(samples), false, SlotVolume(kEffectSlot));
}

void SoundSystem::StopAnimationSound() {
    // Releases whatever slot 5 holds, without checking that it is an animation's or a movie's
    // sound.
    if (ready) ReleaseSlot(kTrackSlot);
}

}  // namespace varnok
