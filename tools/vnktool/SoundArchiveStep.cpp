/*
 * Turns the sound folders of a source tree into archives and appends them to the build plan.
 * AddSoundArchives goes through kSoundFolders in order: it lists a folder, checks each name, has
 * EntryData read and encode the file, and packs the entries. The names taken so far are kept per
 * family across folders, so the order of the table matters. An error is written to err and ends
 * the step, leaving archives already added in the plan; a warning lets it go on.
 */
#include "vnktool/SoundArchiveStep.hpp"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/ShiftJis.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "sound/format/VorbisEncode.hpp"
#include "sound/format/WadyEncoder.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/SoundInput.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

// Ramp and Delta encode WAV files as WADY; Vorbis copies Ogg Vorbis files and
// encodes WAV files as Ogg Vorbis.
enum class Treatment { Ramp, Delta, Vorbis };
// Archives whose names the engine looks up together: a name found in an
// earlier one hides the same name in a later one.
enum Family { kEffects, kMusic, kVoices, kFamilyCount };

// The treatment chooses the encoder and the file types accepted; the family chooses the set of
// names in which a duplicate is an error.
struct SoundFolder {
    std::string_view folder;  // in the source tree
    // WarnAboutName compares this with "vk_se2.vnk" to recognise looping effects, so a change of
    // that name has to be made in both places.
    std::string_view archive;
    Treatment treatment;
    Family family;
};

// The effect rows must stay ahead of the voices row: the warning about a voice hiding an effect
// searches the effect names gathered by then.
constexpr SoundFolder kSoundFolders[] = {
    {"sounds/se", "vk_se0.vnk", Treatment::Ramp, kEffects},
    {"sounds/seloop", "vk_se2.vnk", Treatment::Ramp, kEffects},
    {"sounds/bgm", "vk_bgm.vnk", Treatment::Delta, kMusic},
    {"sounds/ogm", "vk_ogm.vnk", Treatment::Vorbis, kMusic},
    {"voices", "vk_ogg1.vnk", Treatment::Vorbis, kVoices},
};

// Save files keep the looping effect's name in 30 bytes with its NUL.
constexpr std::size_t kLongestLoopEffectName = 29;
// The music stream's buffers hold four seconds of 44,100 Hz stereo, and its
// first fill reads four seconds of the track.
constexpr std::uint64_t kMaxStreamedSamplesPerSecond = 88200;
constexpr std::uint64_t kFirstFillSeconds = 4;

// Returns false so that a bool function can report and leave in one statement. Functions returning
// an optional must return nullopt themselves: false would turn into a present 0 in an
// optional<uint32_t>.
bool Fail(std::ostream& err, std::string_view message) {
    err << message << "\n";
    return false;
}

// The extension includes its dot, and ".WAV" matches ".wav".
bool HasExtension(const fs::path& path, std::string_view extension) {
    return sjis::EqualsIgnoreCase(path.extension().string(), extension);
}

// The sound files of one folder (not its subfolders), in name order so that
// the archive does not depend on how the folder lists them.
std::optional<std::vector<fs::path>> ListSounds(const fs::path& folder, Treatment treatment,
                                                std::ostream& err) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder gives an empty list and no error, which makes each folder optional.
    if (!fs::is_directory(folder, ec)) return files;
    for (fs::directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec) break;
        // Kept apart from ec, so that an entry whose type cannot be read is passed over without
        // ending the listing.
        std::error_code typeError;
        const bool sound = HasExtension(it->path(), ".wav") ||
                           (treatment == Treatment::Vorbis && HasExtension(it->path(), ".ogg"));
        if (it->is_regular_file(typeError) && sound) files.push_back(it->path());
    }
    // A directory iterator that meets an error becomes the end iterator, so the loop may stop as
    // if all files had been seen. Only ec tells the two cases apart.
    if (ec) {
        Fail(err, folder.string() + ": cannot list the folder: " + ec.message());
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Music is played by track number n as the entry "M%02d": M01, M12, M100.
bool IsTrackName(std::string_view name) {
    // At least two digits are needed, so "M1" fails. A leading zero is right only as padding to
    // two digits: "M01" passes and "M012" does not. "M00" is refused as well.
    if (name.size() < 3 || (name[0] != 'M' && name[0] != 'm')) return false;
    const std::string_view digits = name.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (digits.size() > 2 && digits[0] == '0') return false;
    return digits != "00";
}

// The loop frame of streamed music from the file beside it, NAME.loop.
std::optional<std::uint32_t> ReadLoopFrame(const fs::path& sound, std::ostream& err) {
    fs::path sidecar = sound;
    sidecar.replace_extension(".loop");
    std::error_code ec;
    // Without the file the result is a present 0, whereas nullopt means a failure already
    // reported. Callers must test the optional and not the number.
    if (!fs::exists(sidecar, ec)) return 0;
    std::string error;
    const auto bytes = ReadInputFile(sidecar, &error);
    if (!bytes) {
        Fail(err, error);
        return std::nullopt;
    }
    const auto frame = ParseLoopFrame(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!frame) Fail(err, sidecar.string() + ": the loop frame is not a frame number");
    return frame;
}

std::optional<std::vector<std::uint8_t>> EncodedMusic(const fs::path& path, const PcmSound& sound,
                                                      std::ostream& err) {
    // Multiplied in 64 bits so that a huge rate in the file cannot wrap below the limit. 48,000 Hz
    // stereo makes 96,000 and is refused; 48,000 Hz mono passes.
    const std::uint64_t samplesPerSecond = std::uint64_t{sound.sampleRate} * sound.channels;
    if (samplesPerSecond > kMaxStreamedSamplesPerSecond) {
        Fail(err, path.string() +
                      ": streamed music can have at most 88200 samples a second "
                      "(44100 Hz stereo); this has " +
                      std::to_string(samplesPerSecond));
        return std::nullopt;
    }
    const auto loopFrame = ReadLoopFrame(path, err);
    if (!loopFrame) return std::nullopt;
    // Frames count from 0, so with 1000 frames 999 is the last one allowed. Zero is let through
    // first, which also covers a sound without frames.
    if (*loopFrame != 0 && *loopFrame >= sound.FrameCount()) {
        Fail(err, path.string() + ": the loop frame " + std::to_string(*loopFrame) +
                      " is past the sound's " + std::to_string(sound.FrameCount()) + " frames");
        return std::nullopt;
    }
    // At 44,100 Hz this means fewer than 176,400 frames. The sound is still encoded.
    if (sound.FrameCount() < kFirstFillSeconds * sound.sampleRate)
        err << path.string() << ": warning: shorter than the " << kFirstFillSeconds
            << " seconds the music stream reads when it starts\n";
    auto encoding = EncodeWadyDelta(sound, *loopFrame);
    if (!encoding) {
        Fail(err, path.string() + ": too long for a WADY sound");
        return std::nullopt;
    }
    // The move is needed to avoid a copy, since a member of a local object is not moved by a plain
    // return.
    return std::move(encoding->object);
}

std::optional<std::vector<std::uint8_t>> EntryData(const SoundFolder& kind, const fs::path& path,
                                                   std::ostream& err) {
    std::string error;
    if (kind.treatment == Treatment::Vorbis && HasExtension(path, ".ogg")) {
        auto bytes = ReadInputFile(path, &error);
        if (!bytes) Fail(err, error);
        // The size test comes first because memcmp reads four bytes. A failed read skips this
        // block and leaves as the empty optional below, its message already written.
        if (bytes && (bytes->size() < 4 || std::memcmp(bytes->data(), "OggS", 4) != 0)) {
            Fail(err, path.string() + ": not an Ogg file");
            return std::nullopt;
        }
        return bytes;
    }
    // Everything from here on is WAV input, including the WAV files of the Vorbis folders.
    const auto sound = ReadWavFile(path, &error);
    if (!sound) {
        Fail(err, error);
        return std::nullopt;
    }
    if (kind.treatment == Treatment::Delta) return EncodedMusic(path, *sound, err);
    if (kind.treatment == Treatment::Vorbis) {
        auto ogg = EncodeVorbis(*sound);
        if (!ogg) Fail(err, path.string() + ": the Vorbis encoder refuses this format");
        return ogg;
    }
    auto encoding = EncodeWadyRamp(*sound);
    if (!encoding) {
        Fail(err, path.string() + ": too long for a WADY sound");
        return std::nullopt;
    }
    return std::move(encoding->object);
}

// A name in Shift-JIS as it goes into the archive, with the file it came from for use in messages.
struct TakenName {
    std::string name;
    fs::path path;
};

// The pointer leads into the vector and is good only until the next push_back, so callers use it
// at once.
const TakenName* FindTaken(const std::vector<TakenName>& taken, std::string_view name) {
    for (const TakenName& other : taken)
        if (sjis::EqualsIgnoreCase(other.name, name)) return &other;
    return nullptr;
}

void WarnAboutName(const SoundFolder& kind, const fs::path& path, const std::string& name,
                   const std::vector<TakenName> (&taken)[kFamilyCount], std::ostream& err) {
    const std::string stem = path.stem().string();
    if (kind.family == kMusic && !IsTrackName(name))
        err << path.string() << ": warning: music is played by track number, as M01, M02 ... "
            << "M100; " << Quoted(stem) << " is never played\n";
    // The size is in Shift-JIS bytes and not characters: 15 two-byte characters make 30, one more
    // than fits.
    if (kind.archive == "vk_se2.vnk" && name.size() > kLongestLoopEffectName)
        err << path.string() << ": warning: the name " << Quoted(stem) << " is longer than the "
            << kLongestLoopEffectName << " bytes a save file keeps of a looping effect\n";
    if (kind.family == kVoices)
        if (const TakenName* effect = FindTaken(taken[kEffects], name))
            err << path.string() << ": warning: the voice hides the effect "
                << effect->path.string() << " of the same name (voices are looked up first)\n";
}

}  // namespace

bool AddSoundArchives(const fs::path& sourceFolder, BuildPlan& plan, std::ostream& err) {
    std::vector<TakenName> taken[kFamilyCount];
    for (const SoundFolder& kind : kSoundFolders) {
        const fs::path folder = sourceFolder / kind.folder;
        const auto files = ListSounds(folder, kind.treatment, err);
        if (!files) return false;

        std::vector<ArchiveInput> entries;
        std::size_t longestName = 0;
        for (const fs::path& path : *files) {
            const std::string stem = path.stem().string();
            auto name = sjis::FromUtf8(stem);
            if (!name)
                return Fail(err, path.string() + ": the sound name " + Quoted(stem) +
                                     " has no Shift-JIS form");
            // Searched before the name is added, or each file would clash with itself. In a Vorbis
            // folder M01.wav and M01.ogg clash too, since only the stem counts.
            if (const TakenName* other = FindTaken(taken[kind.family], *name))
                return Fail(err, path.string() + ": the sound name " + Quoted(stem) +
                                     " is also the name of " + other->path.string() +
                                     " (sound names are compared without regard to case)");
            WarnAboutName(kind, path, *name, taken, err);
            // Stores a copy, because the name itself is moved into entries further down.
            taken[kind.family].push_back({*name, path});

            auto data = EntryData(kind, path, err);
            if (!data) return false;
            // Has to read the size before the next statement moves the name away.
            longestName = std::max(longestName, name->size());
            entries.push_back({std::move(*name), std::move(*data)});
        }

        // No files, no archive: nothing is added to the plan for this folder.
        if (entries.empty()) continue;
        // One byte more than the longest name, but at least 16: a longest name of 15 bytes gives
        // 16, one of 20 gives 21.
        const int nameWidth = static_cast<int>(std::max<std::size_t>(16, longestName + 1));
        std::string error;
        auto archive = BuildArchive(IndexLayout::Media, nameWidth, entries, &error);
        if (!archive) return Fail(err, folder.string() + ": " + error);
        plan.files.push_back({std::string(kind.archive), std::move(*archive)});
    }
    return true;
}

}  // namespace varnok::vnktool
