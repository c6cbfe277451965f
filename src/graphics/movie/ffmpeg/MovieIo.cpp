/*
 * Lets FFmpeg pull a movie's bytes from a MovieByteSource through two callbacks, one reading and
 * one seeking, which get the source back as their opaque pointer.
 */
#include "graphics/movie/ffmpeg/MovieIo.hpp"

#include <cerrno>
#include <cstdio>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace varnok {

namespace {

constexpr int kIoBufferSize = 32768;

int ReadPacket(void* opaque, std::uint8_t* buffer, int size) {
    if (size <= 0) return 0;
    const std::size_t count =
        static_cast<MovieByteSource*>(opaque)->Read(buffer, static_cast<std::size_t>(size));
    // FFmpeg expects the end of the data as AVERROR_EOF, not as a count of 0.
    return count == 0 ? AVERROR_EOF : static_cast<int>(count);
}

std::int64_t SeekTo(void* opaque, std::int64_t offset, int whence) {
    auto& source = *static_cast<MovieByteSource*>(opaque);
    std::int64_t target = 0;
    // AVSEEK_FORCE is a flag on top of the mode, so it is masked off first. AVSEEK_SIZE only asks
    // for the length and moves nothing. In a source of 1000 bytes, SEEK_END with -128 seeks to
    // 872.
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return source.Size();
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = source.Position() + offset;
            break;
        case SEEK_END:
            target = source.Size() + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    return source.Seek(target) ? target : AVERROR(EINVAL);
}

}  // namespace

AVIOContext* MakeMovieIo(MovieByteSource& source) {
    // Must come from av_malloc, since FFmpeg may free or replace it.
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (buffer == nullptr) return nullptr;
    AVIOContext* io =
        avio_alloc_context(buffer, kIoBufferSize, 0, &source, ReadPacket, nullptr, SeekTo);
    if (io == nullptr) av_free(buffer);
    return io;
}

void FreeMovieIo(AVIOContext*& io) {
    if (io == nullptr) return;
    // FFmpeg may have replaced the buffer it was given; free the current one.
    av_freep(&io->buffer);
    avio_context_free(&io);
}

}  // namespace varnok
