#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "resources/format/ArchiveIndex.hpp"

namespace varnok {

class Diagnostics;
struct GameConfig;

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

struct EntryLocation {
    ArchiveId archive = ArchiveId::Count;
    std::int32_t offset = 0;
    std::int32_t size = 0;
};

const char* ArchiveFileName(ArchiveId id);

class ArchiveSet {
  public:
    // Only the game folder is searched for the script archives.
    void OpenScriptArchives(const std::filesystem::path& gameFolder, Diagnostics& diagnostics);
    // The media archives may also come from the CD folder, as far as the
    // configuration's counts allow.
    void OpenMediaArchives(const std::filesystem::path& gameFolder, std::string_view cdDirectory,
                           const GameConfig& config, Diagnostics& diagnostics);

    std::optional<EntryLocation> Find(ArchiveFamily family, std::string_view name) const;
    // The entry's bytes; nullopt when the archive file cannot be read now.
    std::optional<std::vector<std::uint8_t>> Read(const EntryLocation& location) const;
    // The same into a buffer the caller keeps; false when it cannot be read.
    bool ReadInto(const EntryLocation& location, std::vector<std::uint8_t>& buffer) const;

    bool Present(ArchiveId id) const { return !Archive(id).path.empty(); }
    const std::filesystem::path& PathOf(ArchiveId id) const { return Archive(id).path; }
    const ArchiveIndex& IndexOf(ArchiveId id) const { return Archive(id).index; }

  private:
    struct OpenArchive {
        std::filesystem::path path;  // empty when the archive is absent
        ArchiveIndex index;
    };
    const OpenArchive& Archive(ArchiveId id) const { return archives_[static_cast<int>(id)]; }
    void Open(ArchiveId id, const std::filesystem::path& gameFolder, bool fromCdToo,
              std::string_view cdDirectory, Diagnostics& diagnostics);

    std::array<OpenArchive, static_cast<int>(ArchiveId::Count)> archives_;
};

}  // namespace varnok
