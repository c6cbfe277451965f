/*
 * Serves movie bytes from memory or from an open file, with both forms keeping a read position
 * between 0 and the size.
 */
#include "graphics/movie/MovieByteSource.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace varnok {

std::size_t MemoryMovieSource::Read(std::uint8_t* target, std::size_t size) {
    // Seek and Read keep position_ at or below the size, so this subtraction cannot wrap; at the
    // end it gives 0.
    const std::size_t count = std::min(size, bytes_.size() - position_);
    // An empty vector may have a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (count != 0) std::memcpy(target, bytes_.data() + position_, count);
    position_ += count;
    return count;
}

bool MemoryMovieSource::Seek(std::int64_t position) {
    // The end itself is a valid position, from which Read returns 0.
    if (position < 0 || position > Size()) return false;
    position_ = static_cast<std::size_t>(position);
    return true;
}

std::unique_ptr<FileMovieSource> FileMovieSource::Open(const std::filesystem::path& file,
                                                       std::string* error) {
    std::FILE* handle = std::fopen(file.c_str(), "rb");
    if (handle == nullptr) {
        if (error) *error = std::strerror(errno);
        return nullptr;
    }
    std::int64_t size = -1;
    if (std::fseek(handle, 0, SEEK_END) == 0) size = ftello(handle);
    if (size < 0 || std::fseek(handle, 0, SEEK_SET) != 0) {
        // A folder opens on Linux but cannot be read or measured.
        if (error) *error = "not a readable file";
        std::fclose(handle);
        return nullptr;
    }
    // The object owns the handle from here on and closes it in its destructor; the failure paths
    // above close it themselves.
    return std::unique_ptr<FileMovieSource>(new FileMovieSource(handle, size));
}

FileMovieSource::~FileMovieSource() {
    std::fclose(file_);
}

std::size_t FileMovieSource::Read(std::uint8_t* target, std::size_t size) {
    const std::size_t count = std::fread(target, 1, size, file_);
    position_ += static_cast<std::int64_t>(count);
    return count;
}

bool FileMovieSource::Seek(std::int64_t position) {
    if (position < 0 || position > size_) return false;
    // position_ changes only after the file has really moved, so the two stay in step when the
    // seek fails.
    if (fseeko(file_, position, SEEK_SET) != 0) return false;
    position_ = position;
    return true;
}

}  // namespace varnok
