/*
 * Decodes a movie with FFmpeg, pulled by the caller's requests for frames and sound. Open sets up
 * the container, the video stream and, if wanted, the sound. TakeDueFrame and ReadAudio then ask
 * their own stream for frames, and both draw packets from the shared Demux, which queues each
 * packet for the stream it belongs to. Streams holds all the state, including the frame shown and
 * the one decoded ahead of it.
 */
#include "graphics/movie/ffmpeg/FfmpegMovieDecoder.hpp"

#include <algorithm>
#include <utility>

#include "graphics/movie/ffmpeg/MovieFrameScaler.hpp"
#include "graphics/movie/ffmpeg/MovieIo.hpp"
#include "graphics/movie/ffmpeg/MovieSound.hpp"
#include "graphics/movie/ffmpeg/MovieStream.hpp"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace varnok {

namespace {

// A sound track that begins this much later than the video is taken as
// damaged timing rather than padded with silence.
constexpr std::int64_t kMaxLeadingSilenceMs = 10000;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Playlists, concatenation lists and the like name further files or URLs to
// open; a movie is one file and nothing else is opened on its behalf.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

}  // namespace

struct FfmpegMovieDecoder::Streams {
    // Declared first so that it is destroyed last, since `io` reads from it.
    std::unique_ptr<MovieByteSource> source;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    std::int64_t startTime = 0;  // AV_TIME_BASE units
    bool demuxEnded = false;

    MovieStream video;
    MovieFrameScaler scaler;
    FramePtr shown{av_frame_alloc()};
    FramePtr pending{av_frame_alloc()};
    bool hasShown = false, hasPending = false, shownDrawn = false;
    std::int64_t shownMs = 0, pendingMs = 0, lastVideoMs = 0;

    MovieStream audio;
    std::unique_ptr<MovieSound> sound;
    FramePtr audioFrame{av_frame_alloc()};
    bool audioStarted = false, audioDrained = false;

    ~Streams() {
        // The container goes first because it still refers to `io`. It does not free `io` itself,
        // as Open marks it as custom.
        avformat_close_input(&format);
        FreeMovieIo(io);
    }

    // Reads one packet and hands it to its stream; false at the end of the
    // data (or where it stops being readable).
    bool Demux() {
        if (demuxEnded) return false;
        AVPacket* packet = av_packet_alloc();
        if (packet == nullptr || av_read_frame(format, packet) < 0) {
            // Also reached with a null packet when the allocation failed, which av_packet_free
            // accepts. A read error and the end of the data are treated alike, and the flag ends
            // reading for both streams.
            av_packet_free(&packet);
            demuxEnded = true;
            return false;
        }
        // Either stream may call this, so a search for video also queues the sound packets it
        // passes, and the reverse.
        if (packet->stream_index == video.Index())
            video.Queue(packet);
        else if (audio.IsOpen() && packet->stream_index == audio.Index())
            audio.Queue(packet);
        else
            av_packet_free(&packet);
        return true;
    }

    // Decodes the frame after the pending one into `pending`.
    bool DecodeVideo() {
        if (!video.NextFrame(*pending, [this] { return Demux(); })) return false;
        // A frame without a time follows its predecessor by one frame period.
        const AVRational rate = video.Stream().avg_frame_rate;
        // In milliseconds: 25 frames a second give 40, and 30000/1001 gives 33. The minimum of 1
        // keeps times moving at rates above 1000, and 40 stands in when the rate is unknown.
        const std::int64_t period =
            rate.num > 0 && rate.den > 0
                ? std::max<std::int64_t>(1, av_rescale(1000, rate.den, rate.num))
                : 40;
        const auto time = video.TimeOf(*pending, startTime, 1000);
        pendingMs = time ? *time : lastVideoMs + period;
        lastVideoMs = pendingMs;
        return true;
    }

    // Adds at most one decoded frame to the sound buffer per call, and drains the sound once when
    // the track ends. `sound` must exist, which ReadAudio checks first.
    void DecodeAudio() {
        while (!audioDrained) {
            if (!audio.NextFrame(*audioFrame, [this] { return Demux(); })) {
                sound->Drain();
                audioDrained = true;
                return;
            }
            // Only the first frame can bring silence, and it must be added before the frame's own
            // samples. A start at 500 ms with a rate of 44100 gives 22050 silent stereo frames.
            if (!audioStarted) {
                audioStarted = true;
                const auto time = audio.TimeOf(*audioFrame, startTime, 1000);
                if (time && *time > 0 && *time <= kMaxLeadingSilenceMs)
                    sound->AddSilence(*time * sound->Rate() / 1000);
            }
            sound->Add(*audioFrame);
            av_frame_unref(audioFrame.get());
            return;
        }
    }
};

FfmpegMovieDecoder::FfmpegMovieDecoder(std::unique_ptr<Streams> streams)
    : streams_(std::move(streams)) {}
// Defined after Streams because unique_ptr can delete only a complete type.
FfmpegMovieDecoder::~FfmpegMovieDecoder() = default;

std::unique_ptr<FfmpegMovieDecoder> FfmpegMovieDecoder::Open(
    std::unique_ptr<MovieByteSource> source, const std::string& name, int audioRate,
    std::string* error) {
    const auto fail = [&](const std::string& reason) {
        if (error) *error = name + ": " + reason;
        return nullptr;
    };
    auto streams = std::make_unique<Streams>();
    if (!streams->shown || !streams->pending || !streams->audioFrame) return fail("out of memory");
    streams->source = std::move(source);
    streams->io = MakeMovieIo(*streams->source);
    AVFormatContext* format = avformat_alloc_context();
    if (streams->io == nullptr || format == nullptr) {
        // No container has been opened yet, so the context is freed directly; null is accepted.
        // `io` is left to the destructor of Streams.
        avformat_free_context(format);
        return fail("out of memory");
    }
    format->pb = streams->io;
    // Tells FFmpeg that `pb` belongs to the caller, so closing the container leaves it alone.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = RefuseNestedOpen;
    // The name is only a hint for guessing the container from its extension.
    if (const int opened = avformat_open_input(&format, name.c_str(), nullptr, nullptr); opened < 0)
        return fail("not a movie FFmpeg can read (" + ErrorText(opened) + ")");
    // Stored only now because avformat_open_input frees the context itself on failure, and Streams
    // would otherwise close it again.
    streams->format = format;
    if (const int found = avformat_find_stream_info(format, nullptr); found < 0)
        return fail("not a movie FFmpeg can read (" + ErrorText(found) + ")");

    // A cover picture also counts as a video stream in FFmpeg, so the attached-picture flag is
    // tested too.
    const int videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0 ||
        (format->streams[videoIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0)
        return fail("has no video stream");
    if (!streams->video.Open(*format, videoIndex))
        return fail("has no decoder for its video (" +
                    std::string(avcodec_get_name(format->streams[videoIndex]->codecpar->codec_id)) +
                    ")");
    // A sound track that cannot be decoded leaves the movie silent.
    if (audioRate > 0) {
        // Passing the video's index makes FFmpeg prefer a sound track that belongs to the same
        // programme.
        const int audioIndex =
            av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
        if (audioIndex >= 0 && streams->audio.Open(*format, audioIndex))
            streams->sound = std::make_unique<MovieSound>(audioRate);
    }
    // Unused streams are discarded in the demuxer, so their packets need not be read and thrown
    // away; Demux frees those that still arrive.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != videoIndex &&
            (!streams->sound || static_cast<int>(i) != streams->audio.Index()))
            format->streams[i]->discard = AVDISCARD_ALL;
    // MPEG program streams, among others, do not begin at time 0: times are
    // counted from where the earliest stream begins.
    if (format->start_time != AV_NOPTS_VALUE)
        streams->startTime = format->start_time;
    else if (const AVStream& stream = *format->streams[videoIndex];
             stream.start_time != AV_NOPTS_VALUE)
        streams->startTime = av_rescale_q(stream.start_time, stream.time_base, AV_TIME_BASE_Q);
    return std::unique_ptr<FfmpegMovieDecoder>(new FfmpegMovieDecoder(std::move(streams)));
}

Size FfmpegMovieDecoder::FrameSize() const {
    const AVCodecContext& codec = streams_->video.Codec();
    return {codec.width, codec.height};
}

std::optional<std::int64_t> FfmpegMovieDecoder::DurationMs() const {
    const AVFormatContext& format = *streams_->format;
    // The container's duration is in microseconds, so 5000000 becomes 5000 ms. The video stream's
    // own duration is the fallback and is counted in its time base.
    if (format.duration != AV_NOPTS_VALUE && format.duration > 0) return format.duration / 1000;
    const AVStream& video = streams_->video.Stream();
    if (video.duration != AV_NOPTS_VALUE && video.duration > 0 && video.time_base.num > 0)
        return av_rescale_q(video.duration, video.time_base, AVRational{1, 1000});
    return std::nullopt;
}

bool FfmpegMovieDecoder::HasAudio() const {
    return streams_->sound != nullptr;
}

// With frames at 0, 40, 80 and 120 ms and timeMs 90, the frames up to 80 are taken in turn and the
// one at 120 stays pending for a later call. A second call at 100 takes nothing and returns false
// if the frame at 80 has been drawn.
bool FfmpegMovieDecoder::TakeDueFrame(std::int64_t timeMs) {
    Streams& s = *streams_;
    // Take every frame whose time has come; the first one is taken at once.
    for (;;) {
        if (!s.hasPending) s.hasPending = s.DecodeVideo();
        if (!s.hasPending || (s.hasShown && s.pendingMs > timeMs)) break;
        // Swapping the pointers avoids copying the picture; the frame shown before is then
        // released so that its holder can take the next one.
        std::swap(s.shown, s.pending);
        av_frame_unref(s.pending.get());
        s.hasPending = false;
        s.hasShown = true;
        s.shownDrawn = false;
        s.shownMs = s.pendingMs;
    }
    return s.hasShown && !s.shownDrawn;
}

bool FfmpegMovieDecoder::DrawTakenFrame(Surface& screen) {
    Streams& s = *streams_;
    // Set before drawing, so a frame that cannot be converted is not tried again on every call.
    s.shownDrawn = true;
    return s.scaler.Draw(*s.shown, s.video.Stream().sample_aspect_ratio, screen);
}

std::optional<std::int64_t> FfmpegMovieDecoder::ShownFrameMs() const {
    if (!streams_->hasShown) return std::nullopt;
    return streams_->shownMs;
}

bool FfmpegMovieDecoder::VideoEnded() const {
    // A frame decoded ahead but not yet due still has to be shown, so the end of the stream alone
    // is not enough.
    return !streams_->hasPending && streams_->video.Ended();
}

std::size_t FfmpegMovieDecoder::ReadAudio(std::span<std::int16_t> stereo) {
    Streams& s = *streams_;
    if (!s.sound) return 0;
    // Two samples make one stereo frame, so room for 2048 samples asks for 1024 frames. Once the
    // track is drained the loop stops, and Take may return fewer.
    while (s.sound->BufferedFrames() < stereo.size() / 2 && !s.audioDrained)
        s.DecodeAudio();
    return s.sound->Take(stereo);
}

bool FfmpegMovieDecoder::AudioEnded() const {
    // Samples can remain in the buffer after the last packet is decoded, so it must be empty as
    // well.
    return !streams_->sound || (streams_->audioDrained && streams_->sound->BufferedFrames() == 0);
}

}  // namespace varnok
