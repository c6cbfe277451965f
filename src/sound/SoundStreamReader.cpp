/*
 * Wraps one C file handle, where null means closed: Open drops the handle held before, even if the
 * new file fails, and a closed reader answers false or 0.
 */
#include "sound/SoundStreamReader.hpp"

namespace varnok {

bool FileStreamReader::Open(const std::filesystem::path& path) {
    Close();
    file_ = std::fopen(path.c_str(), "rb");
    return file_ != nullptr;
}

void FileStreamReader::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

bool FileStreamReader::Seek(std::uint64_t position) {
    // A position above INT64_MAX would not fit the signed offset.
    return file_ != nullptr && position <= static_cast<std::uint64_t>(INT64_MAX) &&
           fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0;
}

std::size_t FileStreamReader::Read(std::span<std::uint8_t> out) {
    if (file_ == nullptr || out.empty()) return 0;
    return std::fread(out.data(), 1, out.size(), file_);
}

}  // namespace varnok
