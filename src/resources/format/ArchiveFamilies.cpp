/*
 * Maps archive ids to file names and archive families to the order in which their members are
 * searched. Both are fixed tables without state, so the functions can be called at any time and
 * their results stay valid for the whole run.
 */
#include "resources/format/ArchiveFamilies.hpp"

#include <iterator>

namespace varnok {

namespace {

// Indexed by ArchiveId, so the order must match the enum. The assertion below catches a missing or
// extra name but not two that are swapped.
constexpr const char* kFileNames[] = {
    "vk_data.vnk", "vk_data2.vnk", "vk_gjp.vnk",  "vk_gra.vnk",  "vk_gra2.vnk", "vk_gra3.vnk",
    "vk_wav1.vnk", "vk_wav2.vnk",  "vk_wav3.vnk", "vk_wav4.vnk", "vk_wav5.vnk", "vk_se0.vnk",
    "vk_se1.vnk",  "vk_se2.vnk",   "vk_ogg1.vnk", "vk_ogg2.vnk", "vk_ogg3.vnk", "vk_bgm.vnk",
    "vk_ogm.vnk",  "vk_anim.vnk",  "vk_anim2.vnk"};
static_assert(std::size(kFileNames) == static_cast<std::size_t>(ArchiveId::Count));

using A = ArchiveId;

}  // namespace

// `id` must be a real archive: Count would index one past the table.
const char* ArchiveFileName(ArchiveId id) {
    return kFileNames[static_cast<int>(id)];
}

bool IsScriptArchive(ArchiveId id) {
    return id == A::Scripts || id == A::Scripts2;
}

std::span<const ArchiveId> SearchOrder(ArchiveFamily family) {
    // The arrays are static because the returned spans only point at them. Their order decides
    // which archive wins when several hold the same name: a script in Scripts2 hides its namesake
    // in Scripts.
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
    // Reached only by a value that is no enumerator; an empty span means nothing is searched.
    return {};
}

}  // namespace varnok
