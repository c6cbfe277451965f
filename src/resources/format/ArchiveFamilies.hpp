#pragma once

#include <cstdint>
#include <span>

namespace varnok {

// Every data archive the engine knows, in one fixed list.
enum class ArchiveId : std::uint8_t {
    Scripts,       // vk_data.vnk
    Scripts2,      // vk_data2.vnk
    JpegPictures,  // vk_gjp.vnk
    Pictures1,     // vk_gra.vnk
    Pictures2,     // vk_gra2.vnk
    Pictures3,     // vk_gra3.vnk
    Voices1,       // vk_wav1.vnk .. vk_wav5.vnk
    Voices2,
    Voices3,
    Voices4,
    Voices5,
    Effects0,  // vk_se0.vnk .. vk_se2.vnk
    Effects1,
    Effects2,
    OggVoices1,  // vk_ogg1.vnk .. vk_ogg3.vnk
    OggVoices2,
    OggVoices3,
    Music,        // vk_bgm.vnk
    OggMusic,     // vk_ogm.vnk
    Animations,   // vk_anim.vnk
    Animations2,  // vk_anim2.vnk
    Count,
};

// Groups of archives searched together for one kind of entry, each in its
// own order of precedence.
enum class ArchiveFamily : std::uint8_t {
    Scripts,
    Pictures,
    Voices,
    SoundEffects,
    VoiceNames,  // does any archive know this voice name?
    Music,
    Animations,
};

const char* ArchiveFileName(ArchiveId id);

// The archives of a family, the first to search first.
std::span<const ArchiveId> SearchOrder(ArchiveFamily family);

// The script archives have the index layout with 16-byte names.
bool IsScriptArchive(ArchiveId id);

}  // namespace varnok
