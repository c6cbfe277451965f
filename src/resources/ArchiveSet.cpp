#include "resources/ArchiveSet.hpp"

#include <span>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "resources/format/GameConfig.hpp"

namespace varnok {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileNames[] = {
    "vk_data.vnk", "vk_data2.vnk", "vk_gjp.vnk",  "vk_gra.vnk",  "vk_gra2.vnk", "vk_gra3.vnk",
    "vk_wav1.vnk", "vk_wav2.vnk",  "vk_wav3.vnk", "vk_wav4.vnk", "vk_wav5.vnk", "vk_se0.vnk",
    "vk_se1.vnk",  "vk_se2.vnk",   "vk_ogg1.vnk", "vk_ogg2.vnk", "vk_ogg3.vnk", "vk_bgm.vnk",
    "vk_ogm.vnk",  "vk_anim.vnk",  "vk_anim2.vnk"};
static_assert(std::size(kFileNames) == static_cast<std::size_t>(ArchiveId::Count));

using A = ArchiveId;

std::span<const ArchiveId> SearchOrder(ArchiveFamily family) {
    static constexpr ArchiveId kScripts[] = {A::Scripts2, A::Scripts};
    static constexpr ArchiveId kPictures[] = {A::JpegPictures, A::Pictures3, A::Pictures2,
                                              A::Pictures1};
    static constexpr ArchiveId kVoices[] = {A::OggVoices3, A::OggVoices2, A::OggVoices1};
    static constexpr ArchiveId kEffects[] = {A::Effects0, A::Effects1, A::Effects2};
    static constexpr ArchiveId kVoiceNames[] = {
        A::OggVoices3, A::OggVoices2, A::OggVoices1, A::Voices1,  A::Voices2, A::Voices3,
        A::Voices4,    A::Voices5,    A::Effects0,   A::Effects1, A::Effects2};
    static constexpr ArchiveId kMusic[] = {A::Music, A::OggMusic};
    static constexpr ArchiveId kAnimations[] = {A::Animations, A::Animations2};
    auto list = [](const auto& array) { return std::span<const ArchiveId>(array); };
    switch (family) {
        case ArchiveFamily::Scripts:
            return list(kScripts);
        case ArchiveFamily::Pictures:
            return list(kPictures);
        case ArchiveFamily::Voices:
            return list(kVoices);
        case ArchiveFamily::SoundEffects:
            return list(kEffects);
        case ArchiveFamily::VoiceNames:
            return list(kVoiceNames);
        case ArchiveFamily::Music:
            return list(kMusic);
        case ArchiveFamily::Animations:
            return list(kAnimations);
    }
    return {};
}

// The CD folder is a plain prefix: the file name is appended to it as it is.
std::optional<fs::path> FindOnCd(std::string_view cdDirectory, const char* fileName) {
    const fs::path candidate = std::string(cdDirectory) + fileName;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
    if (!candidate.has_parent_path()) return std::nullopt;
    return FindFileIgnoringCase(candidate.parent_path(), candidate.filename().string());
}

}  // namespace

const char* ArchiveFileName(ArchiveId id) {
    return kFileNames[static_cast<int>(id)];
}

void ArchiveSet::Open(ArchiveId id, const fs::path& gameFolder, bool fromCdToo,
                      std::string_view cdDirectory, Diagnostics& diagnostics) {
    OpenArchive& archive = archives_[static_cast<int>(id)];
    archive = {};
    const char* fileName = ArchiveFileName(id);
    std::optional<fs::path> path = FindFileIgnoringCase(gameFolder, fileName);
    if (!path && fromCdToo) path = FindOnCd(cdDirectory, fileName);
    if (!path) return;

    std::error_code ec;
    const auto fileSize = fs::file_size(*path, ec);
    if (ec) {
        diagnostics.Warning(path->string() + ": cannot read the archive; ignored");
        return;
    }
    const IndexLayout layout =
        (id == A::Scripts || id == A::Scripts2) ? IndexLayout::Script : IndexLayout::Media;
    std::string error;
    const fs::path file = *path;
    auto index = ReadArchiveIndex(
        layout, fileSize,
        [&file](std::uint64_t offset, std::size_t size) {
            return ReadFileRange(file, offset, size);
        },
        &error);
    if (!index) {
        diagnostics.Warning(path->string() + ": damaged archive index (" + error + "); ignored");
        return;
    }
    archive.path = *path;
    archive.index = std::move(*index);
}

void ArchiveSet::OpenScriptArchives(const fs::path& gameFolder, Diagnostics& diagnostics) {
    Open(A::Scripts, gameFolder, false, {}, diagnostics);
    Open(A::Scripts2, gameFolder, false, {}, diagnostics);
}

void ArchiveSet::OpenMediaArchives(const fs::path& gameFolder, std::string_view cdDirectory,
                                   const GameConfig& config, Diagnostics& diagnostics) {
    auto openFamily = [&](ArchiveId first, int members, int cdCount) {
        for (int position = 0; position < members; ++position)
            Open(static_cast<ArchiveId>(static_cast<int>(first) + position), gameFolder,
                 position < cdCount, cdDirectory, diagnostics);
    };
    Open(A::JpegPictures, gameFolder, config.cdJpegPictures != 0, cdDirectory, diagnostics);
    openFamily(A::Pictures1, 3, config.cdPictures);
    openFamily(A::Voices1, 5, config.cdVoices);
    openFamily(A::Effects0, 3, config.cdSoundEffects);
    openFamily(A::OggVoices1, 3, config.cdOggVoices);
    Open(A::Music, gameFolder, true, cdDirectory, diagnostics);
    Open(A::OggMusic, gameFolder, true, cdDirectory, diagnostics);
    openFamily(A::Animations, 2, config.cdAnimations);
}

std::optional<EntryLocation> ArchiveSet::Find(ArchiveFamily family, std::string_view name) const {
    for (ArchiveId id : SearchOrder(family)) {
        if (const ArchiveEntry* entry = Archive(id).index.Find(name))
            return EntryLocation{id, entry->offset, entry->size};
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ArchiveSet::Read(const EntryLocation& location) const {
    std::vector<std::uint8_t> bytes;
    if (!ReadInto(location, bytes)) return std::nullopt;
    return bytes;
}

bool ArchiveSet::ReadInto(const EntryLocation& location, std::vector<std::uint8_t>& buffer) const {
    if (location.archive == A::Count || !Present(location.archive)) return false;
    return ReadFileRangeInto(PathOf(location.archive), static_cast<std::uint64_t>(location.offset),
                             static_cast<std::size_t>(location.size), buffer);
}

}  // namespace varnok
