/*
 * Carries out the "picture" command, which converts a single file between PNG and the packed
 * format; decoding accepts a JPEG as well. RunPicture checks the arguments and hands over to
 * Decode or Encode. Both read the input, convert it in memory and write the output as the last
 * step that can fail, so that bad input never touches the output file. The summary line is printed
 * only after the file has been written.
 */
#include <filesystem>

#include "core/Files.hpp"
#include "graphics/format/JpegPicture.hpp"
#include "graphics/format/PackedPicture.hpp"
#include "graphics/format/Png.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPictureUsage = "picture decode IN OUT.png | picture encode IN.png OUT";

// The stages a packed picture's flags select, in the order the encoder
// applies them.
std::string DescribePackedStages(std::uint8_t flags) {
    // LZ is always named, with the flagged stages before it: both flags give "delta + run-length +
    // LZ", neither gives just "LZ".
    std::string stages;
    if (flags & kPackedDeltaStage) stages += "delta + ";
    if (flags & kPackedRunLengthStage) stages += "run-length + ";
    return stages + "LZ";
}

std::string SizeText(const Surface& picture) {
    return std::to_string(picture.Width()) + " x " + std::to_string(picture.Height());
}

int Decode(const fs::path& in, const fs::path& out, std::ostream& stdOut, std::ostream& err) {
    std::string error;
    const auto entry = ReadInputFile(in, &error);
    if (!entry) return ReportBadInput(err, error);
    Surface picture;
    std::string kind;
    // The content decides, not the file name. Whatever does not look like a JPEG is tried as a
    // packed picture, which is why the message for a failure there says so.
    if (LooksLikeJpeg(*entry)) {
        if (!DecodeJpegPicture(*entry, picture, &error))
            return ReportBadInput(err, in.string() + ": " + error);
        kind = "JPEG";
    } else {
        if (!DecodePackedPicture(*entry, picture, &error))
            return ReportBadInput(err, in.string() + ": not a usable packed picture: " + error);
        // The third byte holds the stage flags. It is read only once decoding has accepted the
        // entry, so a short or damaged file is refused before this index is used.
        kind = "packed, " + DescribePackedStages((*entry)[2]);
    }
    // A packed picture may be 0 pixels wide or high; a PNG may not. Checked
    // before anything is written, so that no empty file is left behind.
    const std::vector<std::uint8_t> png = EncodePng(picture, &error);
    if (png.empty())
        return ReportBadInput(err, in.string() + " (" + kind + "): cannot be written as PNG: " +
                                       error + "; nothing written");
    // WriteFileAtomically returns the failure as text; an empty string means that the file was
    // written.
    if (const std::string failure = WriteFileAtomically(out, png); !failure.empty())
        return ReportBadInput(err, failure);
    stdOut << in.string() << ": " << SizeText(picture) << " (" << kind << ")\n";
    return kSuccess;
}

int Encode(const fs::path& in, const fs::path& out, std::ostream& stdOut, std::ostream& err) {
    std::string error;
    const auto png = ReadInputFile(in, &error);
    if (!png) return ReportBadInput(err, error);
    Surface picture;
    if (!DecodePng(*png, picture, &error)) return ReportBadInput(err, in.string() + ": " + error);
    const std::vector<std::uint8_t> entry = EncodePackedPicture(picture);
    // This check also protects the read of entry[2] below, which needs a non-empty result.
    if (entry.empty())
        return ReportBadInput(err, in.string() + ": " + SizeText(picture) +
                                       " is larger than a packed picture can be");
    if (const std::string failure = WriteFileAtomically(out, entry); !failure.empty())
        return ReportBadInput(err, failure);
    stdOut << out.string() << ": " << SizeText(picture) << ", " << DescribePackedStages(entry[2])
           << ", " << entry.size() << " bytes (pixels " << picture.ByteSize() << " bytes)\n";
    return kSuccess;
}

}  // namespace

int RunPicture(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const ParsedArguments parsed = ParseArguments(args, {});
    // Asked for before the error is looked at, so that a request for help is answered even when
    // the other arguments are wrong.
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kPictureUsage);
    // The action counts as one of the three, next to IN and OUT.
    if (parsed.positional.size() != 3)
        return ReportUsageError(err, "picture takes decode or encode, IN and OUT", kPictureUsage);
    const std::string_view action = parsed.positional[0];
    const fs::path in = PathOf(parsed.positional[1]);
    const fs::path outFile = PathOf(parsed.positional[2]);
    if (action == "decode") return Decode(in, outFile, out, err);
    if (action == "encode") return Encode(in, outFile, out, err);
    return ReportUsageError(err, "unknown picture action " + Quoted(action), kPictureUsage);
}

}  // namespace varnok::vnktool
