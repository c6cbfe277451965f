#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace varnok {

// Where a streamed sound track's compressed bytes come from: the music
// archive, or an animation's open file.
class SoundStreamReader {
  public:
    virtual ~SoundStreamReader() = default;
    // False when the position cannot be reached.
    virtual bool Seek(std::uint64_t position) = 0;
    // Reads up to out.size() bytes from the current position; fewer at the end.
    virtual std::size_t Read(std::span<std::uint8_t> out) = 0;
};

// A file opened for streaming: the music archive while a track plays.
class FileStreamReader final : public SoundStreamReader {
  public:
    FileStreamReader() = default;
    ~FileStreamReader() override { Close(); }
    FileStreamReader(const FileStreamReader&) = delete;
    FileStreamReader& operator=(const FileStreamReader&) = delete;

    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    bool Seek(std::uint64_t position) override;
    std::size_t Read(std::span<std::uint8_t> out) override;

  private:
    std::FILE* file_ = nullptr;
};

}  // namespace varnok
