#include "core/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace varnok {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path) {
    // A folder opens like a file but has no sensible size.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (end < 0) return std::nullopt;
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end));
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), end)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadFileRange(const fs::path& path, std::uint64_t offset,
                                                       std::size_t size) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileRangeInto(path, offset, size, bytes)) return std::nullopt;
    return bytes;
}

bool ReadFileRangeInto(const fs::path& path, std::uint64_t offset, std::size_t size,
                       std::vector<std::uint8_t>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // A folder opens like a file but holds no bytes to read.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              offset <= static_cast<std::uint64_t>(info.st_size) &&
              size <= static_cast<std::uint64_t>(info.st_size) - offset;
    if (ok) buffer.resize(size);
    for (std::size_t done = 0; ok && done < size;) {
        const ssize_t got =
            ::pread(fd, buffer.data() + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        ok = got > 0;
        if (ok) done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return ok;
}

std::string WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> data) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::random_device entropy;
    const fs::path temporary =
        folder / ("." + path.filename().string() + ".tmp" + std::to_string(entropy()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return temporary.string() + ": " + std::strerror(errno);
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string error = temporary.string() + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return error;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string error = temporary.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string error = path.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return error;
    }
    return {};
}

std::string WriteFileAtomically(const fs::path& path, std::string_view text) {
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<fs::path> FindFileIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    if (fs::is_regular_file(exact, ec)) return exact;
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (auto& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return out;
    };
    const std::string wanted = lower(name);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (lower(it->path().filename().string()) == wanted && it->is_regular_file(ec))
            return it->path();
    }
    return std::nullopt;
}

}  // namespace varnok
