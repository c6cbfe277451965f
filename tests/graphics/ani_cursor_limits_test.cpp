// An animated cursor of many small compressed frames must not decode into
// gigabytes: the frames a cursor may take once decoded are bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ByteWriter.hpp"
#include "core/Surface.hpp"
#include "graphics/format/AniCursor.hpp"
#include "graphics/format/Png.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Tag(ByteWriter& writer, std::string_view id) {
    for (const char c : id)
        writer.U8(static_cast<std::uint8_t>(c));
}

void Chunk(ByteWriter& writer, std::string_view id, std::span<const std::uint8_t> data) {
    Tag(writer, id);
    writer.U32(static_cast<std::uint32_t>(data.size()));
    writer.Bytes(data);
    if (data.size() % 2 == 1) writer.U8(0);
}

// An icon file of one 256 x 256 black PNG: a few hundred bytes.
Bytes LargePngIcon() {
    Surface black(256, 256);
    black.Fill(0, 0, 0);
    const Bytes png = EncodePng(black);
    ByteWriter icon;
    icon.U16(0);
    icon.U16(1);  // an icon
    icon.U16(1);
    icon.U8(0);  // 256 wide
    icon.U8(0);  // 256 high
    icon.U16(0);
    icon.U16(1);
    icon.U16(32);
    icon.U32(static_cast<std::uint32_t>(png.size()));
    icon.U32(22);
    icon.Bytes(png);
    return icon.Data();
}

// An animated cursor showing `frames` copies of the icon once each.
Bytes AniOf(const Bytes& icon, std::uint32_t frames) {
    ByteWriter header;
    header.U32(36);
    header.U32(frames);
    header.U32(frames);
    for (int i = 0; i < 4; ++i)
        header.U32(0);
    header.U32(6);  // jiffies a step
    header.U32(1);  // the frames are icons, in order
    ByteWriter list;
    Tag(list, "fram");
    for (std::uint32_t i = 0; i < frames; ++i)
        Chunk(list, "icon", icon);
    ByteWriter body;
    Chunk(body, "anih", header.Data());
    Chunk(body, "LIST", list.Data());
    ByteWriter file;
    Tag(file, "RIFF");
    file.U32(static_cast<std::uint32_t>(body.Size() + 4));
    Tag(file, "ACON");
    file.Bytes(body.Data());
    return file.Data();
}

TEST(AniCursorLimits, FramesBeyondWhatACursorNeedsOnceDecodedAreRefused) {
    const Bytes icon = LargePngIcon();
    ASSERT_LT(icon.size(), 4096u);
    // Each frame decodes to 256 KB: 64 of them are the most a cursor may take.
    constexpr std::uint32_t kMostFrames = kMaxAniCursorPixelBytes / (256 * 256 * 4);
    std::string error;
    const auto most = ReadAniCursor(AniOf(icon, kMostFrames), &error);
    ASSERT_TRUE(most) << error;
    EXPECT_EQ(most->frames.size(), kMostFrames);

    const Bytes bomb = AniOf(icon, 4000);
    EXPECT_LT(bomb.size(), 8u << 20);  // a file the cursor loader reads
    EXPECT_FALSE(ReadAniCursor(bomb, &error));
    EXPECT_NE(error.find("frames take more than 16 MB once decoded"), std::string::npos) << error;
}

}  // namespace
}  // namespace varnok
