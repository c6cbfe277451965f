#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/FixedText.hpp"
#include "sound/SoundParts.hpp"
#include "sound/SoundSlots.hpp"

namespace varnok {

// The fixed roles of the eight slots.
enum SoundSlot : int {
    kVoiceSlot = 0,
    kEffectSlot = 1,
    kLoopEffectSlot = 2,
    kMusicRingSlot = 3,
    kSpareMusicSlot = 4,
    kTrackSlot = 5,  // whole-track music or an animation's sound
    kAuxSlot1 = 6,
    kAuxSlot2 = 7,
};

// Voices, effects and looping effects, played by name from the archives,
// and the volumes of all eight slots. Music is the MusicStream's.
class SoundSystem {
  public:
    explicit SoundSystem(const SoundParts& parts) : parts_(parts) {}
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Opens the sound device. On failure sound stays off for the whole run
    // and every operation here and of the music does nothing.
    bool InitSound();

    // Finds the name in the voice archives, else in the effect archives, and
    // starts it in the slot its archive gives. Dropped while the game window
    // is not active, except for the settings' voice test "SAMPLECV".
    void PlaySoundByName(std::string_view name);
    // The same, except while skip mode is on. Voices and the engine's own
    // sounds use this form.
    void PlayUnlessSkipping(std::string_view name);
    // Whether any voice or effect archive holds the name. Answers from the
    // archive indexes whether or not a sound device exists, so that the voice
    // names a script chooses do not depend on the machine.
    bool VoiceExists(std::string_view name) const;
    void StopVoice();
    // A click that ends a wait or a fade stops the voice, unless the player
    // keeps voices playing through clicks.
    void StopVoiceAfterClick();
    void StopLoopEffect();
    // Empties all eight slots, music included.
    void StopAllSounds();
    bool IsVoiceOrEffectPlaying() const;
    void ApplyVolumes();
    void SetMuted(bool muted);
    // Plays again the voice the message flow started last.
    void ReplayLastVoice(std::string_view lastVoice);
    // An animation's WADY sound track (delta codec), once in slot 5.
    void PlayAnimationSound(std::span<const std::uint8_t> bytes);
    void StopAnimationSound();
    // A movie's decoded sound track, once in the same slot; StopAnimationSound
    // stops it.
    void PlayMovieSound(PcmLayout layout, std::vector<std::int16_t> samples);

    // The effect categories: a name "SEH" followed by a digit 0 to 4 plays
    // only while that category's switch is on. `name` is upper-cased.
    bool CategoryAllows(std::string_view name) const;

    // The master level as it stands: silent while muted, and while another
    // window is active unless the sticky-focus setting keeps sound playing.
    void ApplyMasterVolume();
    // The setting's volume for a slot.
    std::int32_t SlotVolume(int slot) const;
    // Empties a slot (what starting another sound in it does first).
    void ReleaseSlot(int slot) { slots.Release(slot); }

    bool ready = false;
    bool muted = false;             // the panic screen is shown
    std::int32_t masterVolume = 0;  // the device's own level when it opened: full
    SoundSlots slots;

  private:
    bool GameWindowActive() const;
    void PlayEffect(int slot, std::string_view name, std::span<const std::uint8_t> bytes);
    void PlayVoice(std::string_view name, std::span<const std::uint8_t> bytes);

    SoundParts parts_;
};

}  // namespace varnok
