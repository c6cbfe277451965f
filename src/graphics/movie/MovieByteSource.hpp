#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace varnok {

// Where a movie's bytes come from. The decoder reads them through this in
// both cases, so that no URL protocol is ever involved and a file name from a
// script can only ever mean that one file.
class MovieByteSource {
  public:
    virtual ~MovieByteSource() = default;
    // Copies up to `size` bytes at the read position; 0 at the end.
    virtual std::size_t Read(std::uint8_t* target, std::size_t size) = 0;
    // Moves the read position; false when it lies outside the data.
    virtual bool Seek(std::int64_t position) = 0;
    virtual std::int64_t Position() const = 0;
    virtual std::int64_t Size() const = 0;
};

class MemoryMovieSource final : public MovieByteSource {
  public:
    explicit MemoryMovieSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(std::uint8_t* target, std::size_t size) override;
    bool Seek(std::int64_t position) override;
    std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

class FileMovieSource final : public MovieByteSource {
  public:
    // nullptr (with the system's reason in `error`) when the file cannot be
    // opened for reading.
    static std::unique_ptr<FileMovieSource> Open(const std::filesystem::path& file,
                                                 std::string* error);
    ~FileMovieSource() override;
    std::size_t Read(std::uint8_t* target, std::size_t size) override;
    bool Seek(std::int64_t position) override;
    std::int64_t Position() const override { return position_; }
    std::int64_t Size() const override { return size_; }

  private:
    FileMovieSource(std::FILE* file, std::int64_t size) : file_(file), size_(size) {}
    std::FILE* file_;
    std::int64_t size_;
    std::int64_t position_ = 0;
};

}  // namespace varnok
