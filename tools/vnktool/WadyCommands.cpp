/*
 * Converts between WADY sounds and WAV files for the wady command. RunWady settles the whole
 * command line first, then hands over to Decode or Encode, which read the input, convert it in
 * memory, write the result and print one summary line. A failure returns early with a message on
 * the error stream, so the summary appears only once the output has been written. Usage mistakes
 * and bad input go through separate reporters.
 */
#include <filesystem>

#include "core/Files.hpp"
#include "sound/format/Wady.hpp"
#include "sound/format/WadyEncoder.hpp"
#include "sound/format/Wav.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"
#include "vnktool/SoundInput.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWadyUsage =
    "wady decode --codec ramp|delta IN OUT.wav | "
    "wady encode --codec ramp|delta [--loop FRAME] IN.wav OUT";

// Nothing in a WADY header tells the codecs apart: the archive does (effects
// ramp, music and animation sound tracks delta), so the user says which.
enum class Codec { Ramp, Delta };

std::string_view CodecName(Codec codec) {
    return codec == Codec::Ramp ? "ramp" : "delta";
}

// Both directions end their summary with this wording: 1, 22050 and 100 give "1 channel, 22050 Hz,
// 100 frames".
std::string Shape(unsigned channels, std::uint32_t rate, std::size_t frames) {
    return std::to_string(channels) + (channels == 1 ? " channel, " : " channels, ") +
           std::to_string(rate) + " Hz, " + std::to_string(frames) + " frames";
}

int Decode(Codec codec, const fs::path& in, const fs::path& out, std::ostream& stdOut,
           std::ostream& err) {
    std::string error;
    const auto object = ReadInputFile(in, &error);
    if (!object) return ReportBadInput(err, error);
    const auto header = ReadWadyHeader(*object);
    if (!header)
        return ReportBadInput(err, in.string() +
                                       ": not a WADY sound (no 48-byte header "
                                       "starting \"WADY\")");
    // Tested before a decoder runs, so an excessive length in the header gets its own message
    // instead of the general refusal further down.
    if (header->decodedLength > kMaxWadyDecodedLength)
        return ReportBadInput(err, in.string() + ": the header's decoded length of " +
                                       std::to_string(header->decodedLength) +
                                       " bytes is more than a sound can have");
    PcmSound sound;
    // The codecs take their channel counts from different fields.
    const unsigned channels =
        (codec == Codec::Ramp ? header->format.channels : header->channels) == 1 ? 1 : 2;
    // A field of exactly 1 gives mono; 0, 2 or 6 all give stereo. With channels limited to 1 or 2,
    // the cast loses nothing and the division below cannot be by zero.
    sound.channels = static_cast<std::uint16_t>(channels);
    // The format record is what the sound device plays the samples at.
    sound.sampleRate =
        header->format.samplesPerSecond ? header->format.samplesPerSecond : header->sampleRate;
    // Reached only when both rate fields are zero, since a zero in the format record falls back to
    // the header's own rate.
    if (sound.sampleRate == 0)
        return ReportBadInput(err, in.string() + ": the header gives no sample rate");
    auto samples = codec == Codec::Ramp ? DecodeWadyRamp(*object) : DecodeWadyDelta(*object);
    if (!samples)
        return ReportBadInput(err, in.string() + ": the " + std::string(CodecName(codec)) +
                                       " decoder refuses this WADY sound");
    sound.samples = std::move(*samples);
    // Integer division drops an incomplete last frame: 7 stereo samples become 7 / 2 * 2 = 6. Mono
    // keeps its full length.
    sound.samples.resize(sound.samples.size() / channels * channels);
    if (const std::string failure = WriteFileAtomically(out, WriteWav(sound)); !failure.empty())
        return ReportBadInput(err, failure);
    stdOut << out.string() << ": " << CodecName(codec) << ", "
           << Shape(channels, sound.sampleRate, sound.FrameCount()) << "\n";
    return kSuccess;
}

int Encode(Codec codec, std::optional<std::uint32_t> loopFrame, const fs::path& in,
           const fs::path& out, std::ostream& stdOut, std::ostream& err) {
    std::string error;
    const auto sound = ReadWavFile(in, &error);
    if (!sound) return ReportBadInput(err, error);
    // For 100 frames, 99 passes and 100 is refused. Frame 0 is exempt because the >= test alone
    // would reject it for a sound with no frames.
    if (loopFrame && *loopFrame != 0 && *loopFrame >= sound->FrameCount())
        return ReportBadInput(err, in.string() + ": the loop frame " + std::to_string(*loopFrame) +
                                       " is past the sound's " +
                                       std::to_string(sound->FrameCount()) + " frames");
    // Without --loop the delta encoder gets frame 0, the same as an explicit --loop 0. The ramp
    // encoder takes no loop, and RunWady has already turned that combination down.
    const auto encoding = codec == Codec::Ramp ? EncodeWadyRamp(*sound)
                                               : EncodeWadyDelta(*sound, loopFrame.value_or(0));
    if (!encoding) return ReportBadInput(err, in.string() + ": too long for a WADY sound");
    if (const std::string failure = WriteFileAtomically(out, encoding->object); !failure.empty())
        return ReportBadInput(err, failure);
    stdOut << out.string() << ": " << CodecName(codec);
    // The conversion to int makes the scale print as a number even if its type is a character
    // type.
    if (codec == Codec::Delta) stdOut << " (scale " << int{encoding->deltaScale} << ")";
    stdOut << ", " << Shape(sound->channels, sound->sampleRate, sound->FrameCount());
    // Tests whether the option was given, not its value, so an explicit --loop 0 is still
    // reported.
    if (loopFrame) stdOut << ", loop at frame " << *loopFrame;
    stdOut << ", " << encoding->object.size() << " bytes, " << DescribeSnr(encoding->snrDb) << "\n";
    return kSuccess;
}

}  // namespace

// The first check that fails picks the message, and help comes before them all. The positional
// words are the action, IN and OUT, in that order.
int RunWady(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const KnownOption options[] = {{"--codec"}, {"--loop"}};
    const ParsedArguments parsed = ParseArguments(args, options);
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kWadyUsage);
    if (parsed.positional.size() != 3)
        return ReportUsageError(err, "wady takes decode or encode, IN and OUT", kWadyUsage);
    const std::string_view action = parsed.positional[0];
    if (action != "decode" && action != "encode")
        return ReportUsageError(err, "unknown wady action " + Quoted(action), kWadyUsage);

    const auto codecWord = parsed.Value("--codec");
    if (!codecWord) return ReportUsageError(err, "wady needs --codec ramp or delta", kWadyUsage);
    if (*codecWord != "ramp" && *codecWord != "delta")
        return ReportUsageError(err, "unknown codec " + Quoted(*codecWord) + " (ramp or delta)",
                                kWadyUsage);
    // Just two words get past the check above, so whatever is not ramp is delta.
    const Codec codec = *codecWord == "ramp" ? Codec::Ramp : Codec::Delta;

    std::optional<std::uint32_t> loopFrame;
    // Needs the action and codec settled first, as --loop is valid for one pairing only. Decode
    // can therefore ignore loopFrame, which is always empty there.
    if (const auto loopWord = parsed.Value("--loop")) {
        if (action != "encode" || codec != Codec::Delta)
            return ReportUsageError(err, "--loop is for encoding with the delta codec", kWadyUsage);
        loopFrame = ParseLoopFrame(*loopWord);
        if (!loopFrame)
            return ReportUsageError(err, "--loop takes a frame number, not " + Quoted(*loopWord),
                                    kWadyUsage);
    }
    const fs::path in = PathOf(parsed.positional[1]);
    const fs::path outFile = PathOf(parsed.positional[2]);
    if (action == "decode") return Decode(codec, in, outFile, out, err);
    return Encode(codec, loopFrame, in, outFile, out, err);
}

}  // namespace varnok::vnktool
