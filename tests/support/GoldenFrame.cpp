/*
 * Holds a rendered frame against a stored PNG, or replaces that PNG when the environment asks for
 * it. Each failure comes back as text that names the file, so a test can compare the result with
 * an empty string and print it.
 */
#include "support/GoldenFrame.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "graphics/format/Png.hpp"

namespace varnok::test {

std::string CompareWithGolden(const Surface& frame, const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::path(VARNOK_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
    const char* update = std::getenv("VARNOK_UPDATE_GOLDEN");
    // Just the exact value "1" rewrites the file; this path returns the empty string without
    // comparing anything.
    if (update && std::string(update) == "1") {
        const std::vector<std::uint8_t> png = EncodePng(frame);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + " is missing; run with VARNOK_UPDATE_GOLDEN=1 to make it";
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    Surface expected;
    std::string error;
    if (!DecodePng(png, expected, &error)) return file.string() + ": " + error;
    // Sizes must match first, because the loop below reads the expected rows with the frame's
    // bounds.
    if (expected.Width() != frame.Width() || expected.Height() != frame.Height())
        return "size differs from " + file.string();
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            for (int c = 0; c < 3; ++c)
                if (frame.Row(y)[x * 3 + c] != expected.Row(y)[x * 3 + c]) {
                    // The break counts a pixel once however many channels differ. Rows are the
                    // outer loop, so with (5, 2) and (3, 4) differing the report is 2 pixels,
                    // first at (5, 2).
                    if (differing++ == 0) firstX = x, firstY = y;
                    break;
                }
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels differ from " + file.string() + ", first at (" +
           std::to_string(firstX) + ", " + std::to_string(firstY) +
           "); if the change is intended, run with VARNOK_UPDATE_GOLDEN=1";
}

}  // namespace varnok::test
