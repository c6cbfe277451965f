/*
 * Implements the `anim` command, which unpacks an animation entry into picture files, a sound file
 * and a text list, and packs such a list back into an entry. RunAnim checks the arguments and
 * hands over to Decode or Encode. Decode fills an AnimationListing while it writes the files and
 * saves it as text at the end; Encode parses that text, loads the named files into an
 * AnimationSource and has the entry built from it. Failures on the way are reported at once and
 * end the command with the code that ReportBadInput or ReportUsageError returns.
 */
#include <charconv>
#include <filesystem>
#include <sstream>

#include "core/Files.hpp"
#include "graphics/format/AnimationEntry.hpp"
#include "graphics/format/JpegEncoder.hpp"
#include "graphics/format/JpegPicture.hpp"
#include "graphics/format/Png.hpp"
#include "sound/format/Wady.hpp"
#include "vnktool/AnimationList.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAnimUsage =
    "anim decode [--jpeg] ENTRY OUT_DIR | anim encode [--quality Q] LIST OUT";
constexpr std::string_view kListName = "animation.txt";
// Matters only for frames read from PNG files; JPEG files are never compressed again.
constexpr int kDefaultQuality = 90;

std::string FrameFileName(std::size_t index, bool jpeg) {
    std::string number = std::to_string(index);
    // Pads to three digits, so 7 gives frame007.png and 1234 gives frame1234.png. The test also
    // keeps the unsigned 3 - size from wrapping.
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return "frame" + number + (jpeg ? ".jpg" : ".png");
}

// The sound's size is passed separately because Decode describes the entry with a source that has
// no sound data in it.
std::string Summary(const AnimationSource& source, std::size_t soundBytes) {
    return std::to_string(source.frames.size()) + " frames, period " +
           std::to_string(source.periodMs) + " ms, " + std::to_string(source.width) + " x " +
           std::to_string(source.height) + ", " +
           (soundBytes ? "sound " + std::to_string(soundBytes) + " bytes" : "no sound");
}

// Writes the list last, so a failure earlier leaves the pictures written so far in the folder but
// no new list that names them.
int Decode(const fs::path& in, const fs::path& folder, bool keepJpeg, std::ostream& stdOut,
           std::ostream& err) {
    std::string error;
    const auto entry = ReadInputFile(in, &error);
    if (!entry) return ReportBadInput(err, error);
    const auto animation = ReadAnimationEntry(*entry, &error);
    if (!animation)
        return ReportBadInput(err, in.string() + ": not a usable animation entry: " + error);
    // With an error_code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return ReportBadInput(err, folder.string() + ": " + ec.message());

    AnimationListing listing;
    listing.source = in.filename().string();
    listing.entryBytes = entry->size();
    listing.periodMs = animation->periodMs;
    listing.width = animation->width;
    listing.height = animation->height;
    JpegDecoder decoder;
    Surface picture;
    // WriteFileAtomically returns an empty string on success. On failure its text is put into
    // `error`, ready for the caller to report.
    const auto write = [&](const std::string& name, std::span<const std::uint8_t> bytes) {
        const std::string failure = WriteFileAtomically(folder / name, bytes);
        if (!failure.empty()) error = failure;
        return failure.empty();
    };
    for (std::size_t i = 0; i < animation->frames.size(); ++i) {
        const AnimationFrame& frame = animation->frames[i];
        AnimationListing::Frame line{frame.kind, frame.x, frame.y, "", frame.size, frame.offset};
        const auto data = AnimationFrameData(*entry, frame);
        // A frame without data gets no file but still gets its line in the list, which keeps the
        // frame count and order. File numbers follow the frame index, so they can have gaps.
        if (!data.empty()) {
            line.file = FrameFileName(i, keepJpeg);
            // The stored bytes are written without being decoded, so this also works for a frame
            // that the PNG path below would reject, and encoding the list later adds no second
            // compression.
            if (keepJpeg) {
                if (!write(line.file, data)) return ReportBadInput(err, error);
            } else {
                if (!DecodeAnimationFrame(data, decoder, picture, &error))
                    return ReportBadInput(err, in.string() + ": frame " + std::to_string(i) + ": " +
                                                   error +
                                                   " (--jpeg keeps the frames as they are)");
                const std::vector<std::uint8_t> png = EncodePng(picture, &error);
                // An empty result is how EncodePng signals failure here.
                if (png.empty())
                    return ReportBadInput(err, in.string() + ": frame " + std::to_string(i) +
                                                   ": cannot be written as PNG: " + error +
                                                   " (--jpeg keeps the frames as they are)");
                if (!write(line.file, png)) return ReportBadInput(err, error);
            }
        }
        listing.frames.push_back(std::move(line));
    }
    const auto sound = AnimationSoundTrack(*entry, *animation);
    if (!sound.empty()) {
        // Size and offset only end up in a comment of the list; the file name is what `anim
        // encode` reads.
        listing.sound = {"sound.wady", animation->soundSize, animation->soundOffset};
        if (!write(listing.sound->file, sound)) return ReportBadInput(err, error);
    }
    if (const std::string failure =
            WriteFileAtomically(folder / kListName, FormatAnimationList(listing));
        !failure.empty())
        return ReportBadInput(err, failure);
    // Carries just what Summary looks at. The frames stay empty, since only their number is
    // printed.
    AnimationSource shape;
    shape.periodMs = animation->periodMs;
    shape.width = animation->width;
    shape.height = animation->height;
    shape.frames.resize(animation->frames.size());
    stdOut << (folder / kListName).string() << ": " << Summary(shape, sound.size()) << "\n";
    return kSuccess;
}

// A frame's picture: a JPEG file is taken as it is, anything else is read as
// a PNG and compressed.
std::optional<std::vector<std::uint8_t>> FramePicture(const fs::path& path, int quality,
                                                      JpegDecoder& decoder, Size* size,
                                                      std::string* error) {
    // `error` must not be null, as the failure paths below read it back to put the path in front.
    const auto bytes = ReadInputFile(path, error);
    if (!bytes) return std::nullopt;
    Surface picture;
    // The content decides, not the file extension, so a JPEG file named .png is still taken as it
    // is.
    if (LooksLikeJpeg(*bytes)) {
        // The decoded pixels are dropped. Decoding is needed for the picture's size, and it stops
        // a broken file before it gets into the entry.
        if (!decoder.Decode(*bytes, picture, error)) {
            *error = path.string() + ": " + *error;
            return std::nullopt;
        }
        *size = {picture.Width(), picture.Height()};
        return bytes;
    }
    if (!DecodePng(*bytes, picture, error)) {
        *error = path.string() + ": " + *error;
        return std::nullopt;
    }
    *size = {picture.Width(), picture.Height()};
    auto jpeg = EncodeJpegPicture(picture, quality, error);
    if (jpeg.empty()) {
        *error = path.string() + ": " + *error;
        return std::nullopt;
    }
    return jpeg;
}

int Encode(const fs::path& listPath, const fs::path& out, int quality, std::ostream& stdOut,
           std::ostream& err) {
    std::string error;
    const auto text = ReadInputFile(listPath, &error);
    if (!text) return ReportBadInput(err, error);
    const auto listing = ParseAnimationList(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), &error);
    if (!listing) return ReportBadInput(err, listPath.string() + ": " + error);
    // File names in the list are relative to the list's own folder, not to the working directory.
    const fs::path folder = listPath.parent_path();

    AnimationSource source;
    source.periodMs = listing->periodMs;
    JpegDecoder decoder;
    // Set by the first frame that has a picture, which need not be the first frame of the list.
    std::optional<Size> firstSize;
    for (const AnimationListing::Frame& line : listing->frames) {
        AnimationSource::Frame frame{line.kind, line.x, line.y, {}};
        // A frame listed with "-" has an empty file name and goes into the source with no JPEG
        // data.
        if (!line.file.empty()) {
            Size size;
            auto jpeg = FramePicture(folder / PathOf(line.file), quality, decoder, &size, &error);
            if (!jpeg) return ReportBadInput(err, error);
            frame.jpeg = std::move(*jpeg);
            if (!firstSize) firstSize = size;
        }
        source.frames.push_back(std::move(frame));
    }
    // Without a width and height the frames are taken to be of the first
    // picture's size.
    source.width = listing->width.value_or(firstSize ? firstSize->width : 0);
    // Width and height fall back separately: a list with width 400, no height and a first picture
    // of 320 x 240 gives 400 x 240. With neither a line nor a picture the value is 0.
    source.height = listing->height.value_or(firstSize ? firstSize->height : 0);
    if (listing->sound) {
        const fs::path soundPath = folder / PathOf(listing->sound->file);
        auto sound = ReadInputFile(soundPath, &error);
        if (!sound) return ReportBadInput(err, error);
        // The header is only checked here; the whole file, header included, becomes the entry's
        // sound.
        if (!ReadWadyHeader(*sound))
            return ReportBadInput(err, soundPath.string() +
                                           ": not a WADY sound (no 48-byte header starting "
                                           "\"WADY\")");
        source.sound = std::move(*sound);
    }
    const auto entry = EncodeAnimationEntry(source, &error);
    if (!entry) return ReportBadInput(err, out.string() + ": " + error);
    // The output is written only after the entry has been built completely, so bad input does not
    // touch an existing file.
    if (const std::string failure = WriteFileAtomically(out, *entry); !failure.empty())
        return ReportBadInput(err, failure);
    stdOut << out.string() << ": " << Summary(source, source.sound.size()) << ", " << entry->size()
           << " bytes\n";
    return kSuccess;
}

}  // namespace

int RunAnim(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const KnownOption options[] = {{"--jpeg", false}, {"--quality"}};
    const ParsedArguments parsed = ParseArguments(args, options);
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kAnimUsage);
    // The action word counts as a positional argument too, hence three.
    if (parsed.positional.size() != 3)
        return ReportUsageError(err, "anim takes decode or encode, IN and OUT", kAnimUsage);
    const std::string_view action = parsed.positional[0];
    if (action != "decode" && action != "encode")
        return ReportUsageError(err, "unknown anim action " + Quoted(action), kAnimUsage);
    const bool keepJpeg = parsed.Value("--jpeg").has_value();
    // An option that belongs to the other action is refused rather than ignored, here and for
    // --quality.
    if (keepJpeg && action != "decode")
        return ReportUsageError(err, "--jpeg is for decoding", kAnimUsage);
    int quality = kDefaultQuality;
    if (const auto word = parsed.Value("--quality")) {
        if (action != "encode")
            return ReportUsageError(err, "--quality is for encoding", kAnimUsage);
        // from_chars stops at the first character that does not fit, so `end` must be the end of
        // the word: "90x" is refused, as are an empty word, "+90" and "101".
        const auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), quality);
        if (ec != std::errc() || end != word->data() + word->size() || quality < 1 || quality > 100)
            return ReportUsageError(err, "--quality takes 1 to 100, not " + Quoted(*word),
                                    kAnimUsage);
    }
    const fs::path in = PathOf(parsed.positional[1]);
    const fs::path outPath = PathOf(parsed.positional[2]);
    if (action == "decode") return Decode(in, outPath, keepJpeg, out, err);
    return Encode(in, outPath, quality, out, err);
}

}  // namespace varnok::vnktool
