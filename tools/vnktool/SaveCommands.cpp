/*
 * Carries out "save show", which lists the contents of one save file and can write a slot's
 * thumbnail as a PNG. Show refuses oversized files unread, reads the rest, lets KindOf tell which
 * of three formats it has, and passes the bytes to the matching parser and printer. A listing is
 * printed only after its file has parsed, so a damaged file gives an error and no partial listing.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/Files.hpp"
#include "core/Surface.hpp"
#include "graphics/format/Png.hpp"
#include "save/format/SlotFileCheck.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"
#include "vnktool/SaveListing.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSaveUsage = "save show FILE [--thumbnail OUT.png]";
constexpr KnownOption kSaveOptions[] = {{"--thumbnail"}};

enum class SaveKind { Slot, SystemData, Recollection };

std::string LowerCase(std::string text) {
    // Goes through unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7F can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The size tells the three files apart; a file of none of their sizes is
// judged by its name, so that the message says which size it lacks.
std::optional<SaveKind> KindOf(const fs::path& path, std::size_t size) {
    // Size comes before name: a file named "save0.dat" with the size of a slot file is treated as
    // a slot.
    if (size == kSlotFileSize) return SaveKind::Slot;
    if (size == kSystemDataSize) return SaveKind::SystemData;
    if (size == kRecollectionFileSize) return SaveKind::Recollection;
    const std::string name = LowerCase(path.filename().string());
    // Has to be tested before the "save" and ".dat" pattern below, which "save0.dat" fits too and
    // which would make it a slot.
    if (name == "save0.dat") return SaveKind::SystemData;
    if (name == "kaiso.dat") return SaveKind::Recollection;
    if (name.starts_with("save") && name.ends_with(".dat")) return SaveKind::Slot;
    return std::nullopt;
}

int WriteThumbnail(const SlotFile& slot, const fs::path& png, std::ostream& err) {
    Surface picture(kThumbnailWidth, kThumbnailHeight);
    // Copies the thumbnail's bytes unchanged, which relies on them fitting a surface of the two
    // thumbnail constants; a change to either size must keep the two in step.
    std::memcpy(picture.Bytes().data(), slot.thumbnail.data(), slot.thumbnail.size());
    std::string error;
    const std::vector<std::uint8_t> encoded = EncodePng(picture, &error);
    if (encoded.empty())
        return ReportBadInput(err, png.string() + ": cannot encode the thumbnail: " + error);
    if (const std::string failure = WriteFileAtomically(png, encoded); !failure.empty())
        return ReportBadInput(err, failure);
    return kSuccess;
}

int ShowSlot(const fs::path& in, std::span<const std::uint8_t> bytes,
             std::optional<std::string_view> thumbnail, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto slot = ParseSlotFile(bytes, &error);
    if (!slot) return ReportBadInput(err, in.string() + ": not a usable save slot: " + error);
    // Parsing and validation are separate steps: a slot can be read in full and still hold values
    // the engine rejects. All the problems found are listed at once, and neither listing nor
    // thumbnail is made.
    const std::vector<SlotProblem> problems = ValidateSlotFile(*slot);
    if (!problems.empty()) {
        err << in.string() << ": a save slot the engine refuses to load:\n";
        for (const SlotProblem& problem : problems)
            err << "  " << problem.field << ": " << problem.reason << "\n";
        return kBadInput;
    }
    // Written before the listing, so that a failure here returns its status with nothing printed
    // to out.
    if (thumbnail)
        if (const int status = WriteThumbnail(*slot, PathOf(*thumbnail), err); status != kSuccess)
            return status;
    PrintSlotFile(*slot, out);
    return kSuccess;
}

// Takes the size as a number because one caller refuses the file before reading it and has no
// bytes to count.
int RefuseAsNoSaveFile(const fs::path& in, std::uintmax_t size, std::ostream& err) {
    return ReportBadInput(err, in.string() + ": " + std::to_string(size) +
                                   " bytes: not a save slot (" + std::to_string(kSlotFileSize) +
                                   "), \"save0.dat\" (" + std::to_string(kSystemDataSize) +
                                   ") or \"kaiso.dat\" (" + std::to_string(kRecollectionFileSize) +
                                   ")");
}

// A file larger than every save file is none of them, whatever its name: it
// is refused by its size before anything is read, as it may be a file of any
// size given by mistake. Nullopt when it may be one.
std::optional<std::uintmax_t> SizeOfFileTooLargeForASave(const fs::path& in) {
    constexpr std::uintmax_t kLargestSaveFile =
        std::max({kSlotFileSize, kSystemDataSize, kRecollectionFileSize});
    std::error_code ec;
    // A path that is missing or no regular file is not judged here; it passes on to ReadInputFile,
    // whose error is then reported.
    if (!fs::is_regular_file(in, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(in, ec);
    // A file of exactly the largest size passes. So does one whose size cannot be found out, which
    // leaves the error to the read.
    if (ec || size <= kLargestSaveFile) return std::nullopt;
    return size;
}

int Show(const fs::path& in, std::optional<std::string_view> thumbnail, std::ostream& out,
         std::ostream& err) {
    if (const auto size = SizeOfFileTooLargeForASave(in)) return RefuseAsNoSaveFile(in, *size, err);
    std::string error;
    const auto bytes = ReadInputFile(in, &error);
    if (!bytes) return ReportBadInput(err, error);
    const auto kind = KindOf(in, bytes->size());
    if (!kind) return RefuseAsNoSaveFile(in, bytes->size(), err);
    // Can be checked only now, as the kind comes from the file and not from the arguments. It is a
    // usage error even when the file itself is sound.
    if (thumbnail && *kind != SaveKind::Slot)
        return ReportUsageError(err, "--thumbnail is for save slot files only", kSaveUsage);
    switch (*kind) {
        case SaveKind::Slot:
            return ShowSlot(in, *bytes, thumbnail, out, err);
        case SaveKind::SystemData: {
            const auto data = ParseSystemData(*bytes, &error);
            if (!data) return ReportBadInput(err, in.string() + ": damaged system data: " + error);
            PrintSystemData(*data, out);
            return kSuccess;
        }
        case SaveKind::Recollection: {
            const auto file = ParseRecollectionFile(*bytes, &error);
            if (!file)
                return ReportBadInput(err, in.string() + ": damaged recollection slots: " + error);
            PrintRecollectionFile(*file, out);
            return kSuccess;
        }
    }
    // Every case above returns, so no named SaveKind gets here; the line gives the function a
    // result on every path.
    return kBadInput;
}

}  // namespace

int RunSave(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const ParsedArguments parsed = ParseArguments(args, kSaveOptions);
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kSaveUsage);
    // "show" is itself a positional argument, so two of them mean exactly one FILE.
    if (parsed.positional.size() != 2 || parsed.positional[0] != "show")
        return ReportUsageError(err, "save takes show and one FILE", kSaveUsage);
    return Show(PathOf(parsed.positional[1]), parsed.Value("--thumbnail"), out, err);
}

}  // namespace varnok::vnktool
