/*
 * Turns the pictures of a source folder into at most two archives in the build plan.
 * AddPictureArchives collects the files in a fixed order, checks each name, lets EntryData produce
 * the bytes, and sorts the entries by kind before building. A missing picture folder counts as
 * having no pictures and succeeds. Failures write their message to err and return false. Archives
 * are built only after every picture has passed, so a bad picture adds nothing to the plan.
 */
#include "vnktool/PictureArchiveStep.hpp"

#include <algorithm>
#include <optional>

#include "core/ShiftJis.hpp"
#include "graphics/format/JpegPicture.hpp"
#include "graphics/format/PackedPicture.hpp"
#include "graphics/format/Png.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "vnktool/CommandLine.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPictureFolder = "pictures";
constexpr std::string_view kPackedArchive = "vk_gra.vnk";
constexpr std::string_view kJpegArchive = "vk_gjp.vnk";
// Scripts name pictures in at most this many bytes.
constexpr std::size_t kLongestPictureName = 63;

enum class PictureKind { Png, Jpeg };

struct PictureSource {
    std::string relativePath;  // the sort key
    fs::path path;
    PictureKind kind;
};

// The result is always false, so that a bool function can print its message and fail in one
// statement.
bool Fail(std::ostream& err, std::string_view message) {
    err << message << "\n";
    return false;
}

// The extension alone decides, without regard to case. Files with another extension give nullopt
// and are passed over silently.
std::optional<PictureKind> KindOf(const fs::path& path) {
    const std::string extension = path.extension().string();
    if (sjis::EqualsIgnoreCase(extension, ".png")) return PictureKind::Png;
    if (sjis::EqualsIgnoreCase(extension, ".jpg") || sjis::EqualsIgnoreCase(extension, ".jpeg"))
        return PictureKind::Jpeg;
    return std::nullopt;
}

// Ordered by relative path, so that the archives do not depend on the order
// the file system lists the files in.
std::optional<std::vector<PictureSource>> CollectPictures(const fs::path& folder,
                                                          std::ostream& err) {
    std::vector<PictureSource> sources;
    std::error_code ec;
    // On an error the iterator becomes the end iterator, both when the folder cannot be opened and
    // when a step fails. The check of ec after the loop is therefore what tells a broken listing
    // from a finished one.
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec) break;
        // Kept apart from ec, so that an entry whose type cannot be read is skipped without making
        // the whole listing fail.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (const auto kind = KindOf(it->path()))
            sources.push_back(
                {it->path().lexically_relative(folder).generic_string(), it->path(), *kind});
    }
    if (ec) {
        Fail(err, folder.string() + ": cannot list the folder: " + ec.message());
        return std::nullopt;
    }
    std::sort(sources.begin(), sources.end(), [](const PictureSource& a, const PictureSource& b) {
        return a.relativePath < b.relativePath;
    });
    return sources;
}

// The entry's data: a PNG encoded as a packed picture, a JPEG as it is once
// it is known to decode.
std::optional<std::vector<std::uint8_t>> EntryData(const PictureSource& source, std::ostream& err) {
    std::string error;
    auto bytes = ReadInputFile(source.path, &error);
    if (!bytes) {
        Fail(err, error);
        return std::nullopt;
    }
    Surface picture;
    if (source.kind == PictureKind::Jpeg) {
        if (!DecodeJpegPicture(*bytes, picture, &error)) {
            Fail(err, source.path.string() + ": " + error);
            return std::nullopt;
        }
        return bytes;
    }
    if (!DecodePng(*bytes, picture, &error)) {
        Fail(err, source.path.string() + ": " + error);
        return std::nullopt;
    }
    auto packed = EncodePackedPicture(picture);
    // The encoder signals failure by an empty result and gives no error text, so the message is
    // made from the picture's size.
    if (packed.empty()) {
        Fail(err, source.path.string() + ": " + std::to_string(picture.Width()) + " x " +
                      std::to_string(picture.Height()) + " is larger than a packed picture can be");
        return std::nullopt;
    }
    return packed;
}

// The longest name is gathered along with the entries because it sets the width of the archive's
// name field.
struct NamedEntries {
    std::vector<ArchiveInput> entries;
    std::size_t longestName = 0;
};

}  // namespace

bool AddPictureArchives(const fs::path& sourceFolder, BuildPlan& plan, std::ostream& err) {
    const fs::path folder = sourceFolder / kPictureFolder;
    std::error_code ec;
    std::vector<PictureSource> sources;
    if (fs::is_directory(folder, ec)) {
        auto found = CollectPictures(folder, err);
        if (!found) return false;
        sources = std::move(*found);
    }

    NamedEntries packed, jpeg;
    // Both archives are one family to the engine: a name may stand only once.
    std::vector<std::pair<std::string, const PictureSource*>> taken;
    // The list of taken names points into sources, which must not grow or be reordered from here
    // on.
    for (const PictureSource& source : sources) {
        // Folder and extension are dropped, so "a/sky.png" and "b/SKY.jpg" clash although they
        // would go into different archives.
        const std::string stem = source.path.stem().string();
        auto name = sjis::FromUtf8(stem);
        if (!name)
            return Fail(err, source.path.string() + ": the picture name " + Quoted(stem) +
                                 " has no Shift-JIS form");
        for (const auto& [other, otherSource] : taken)
            if (sjis::EqualsIgnoreCase(other, *name))
                return Fail(err, source.path.string() + ": the picture name " + Quoted(stem) +
                                     " is also the name of " + otherSource->path.string() +
                                     " (picture names are compared without regard to case)");
        // Counts the bytes of the Shift-JIS form, not of the UTF-8 file name. This is a warning
        // only: the picture is still packed.
        if (name->size() > kLongestPictureName)
            err << source.path.string() << ": warning: the picture name " << Quoted(stem)
                << " is longer than the " << kLongestPictureName << " bytes a script can name\n";
        // Stores a copy, since the name itself is moved into the entry below.
        taken.emplace_back(*name, &source);

        auto data = EntryData(source, err);
        if (!data) return false;
        NamedEntries& target = source.kind == PictureKind::Png ? packed : jpeg;
        // Has to read the length before the next statement moves the name away.
        target.longestName = std::max(target.longestName, name->size());
        target.entries.push_back({std::move(*name), std::move(*data)});
    }

    for (const auto& [archiveName, named] :
         {std::pair{kPackedArchive, &packed}, std::pair{kJpegArchive, &jpeg}}) {
        if (named->entries.empty()) continue;
        // One byte more than the longest name, but at least 16: a longest name of 8 bytes gives
        // 16, one of 20 bytes gives 21.
        const int nameWidth = static_cast<int>(std::max<std::size_t>(16, named->longestName + 1));
        std::string error;
        auto archive = BuildArchive(IndexLayout::Media, nameWidth, named->entries, &error);
        if (!archive) return Fail(err, folder.string() + ": " + error);
        plan.files.push_back({std::string(archiveName), std::move(*archive)});
    }
    return true;
}

}  // namespace varnok::vnktool
