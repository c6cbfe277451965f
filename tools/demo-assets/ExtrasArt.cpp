#include "ExtrasArt.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/format/Png.hpp"

namespace demo_assets {

namespace {

using varnok::Surface;

struct Rgb {
    int r, g, b;
};

void Put(Surface& s, int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
    std::uint8_t* p = s.Row(y) + x * 3;
    p[0] = static_cast<std::uint8_t>(std::clamp(c.b, 0, 255));
    p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0, 255));
    p[2] = static_cast<std::uint8_t>(std::clamp(c.r, 0, 255));
}

Rgb Lift(Rgb c, double t) {
    return {int(c.r + (255 - c.r) * t), int(c.g + (255 - c.g) * t), int(c.b + (255 - c.b) * t)};
}

void Box(Surface& s, int x1, int y1, int x2, int y2, Rgb c) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            Put(s, x, y, c);
}

void Frame(Surface& s, int x1, int y1, int x2, int y2, int width, Rgb c) {
    Box(s, x1, y1, x2, y1 + width, c);
    Box(s, x1, y2 - width, x2, y2, c);
    Box(s, x1, y1, x1 + width, y2, c);
    Box(s, x2 - width, y1, x2, y2, c);
}

// The viewer's layout, as the demo's "view" script gives it.
constexpr int kThumbW = 260, kThumbH = 195;
constexpr int kItem1X = 100, kItem2X = 440, kItemY = 150;
constexpr int kExitX1 = 620, kExitY1 = 500, kExitX2 = 760, kExitY2 = 560;

// The page, plain or lit: a night-blue ground, two framed thumbnails (the
// cape in the first, the tower's outline in the second) and the exit button
// with a cross on it.
Surface ViewPage(const Surface& cape, bool lit) {
    const double lift = lit ? 0.35 : 0.0;
    Surface s(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            Put(s, x, y, Lift({8, 14 + y / 30, 40 + y / 12}, lift * 0.3));
    Box(s, 0, 60, 800, 62, Lift({120, 140, 200}, lift));
    for (int y = 0; y < kThumbH; ++y)
        for (int x = 0; x < kThumbW; ++x) {
            const std::uint8_t* p =
                cape.Row(y * cape.Height() / kThumbH) + (x * cape.Width() / kThumbW) * 3;
            Put(s, kItem1X + x, kItemY + y, Lift({p[2], p[1], p[0]}, lift * 0.5));
            const bool tower = std::abs(x - kThumbW / 2) < 12 + (y - 40) / 10 && y > 40;
            Put(s, kItem2X + x, kItemY + y,
                Lift(tower ? Rgb{200, 200, 190} : Rgb{10, 16, 50}, lift * 0.5));
        }
    const Rgb rim = Lift({150, 160, 210}, lift);
    Frame(s, kItem1X - 4, kItemY - 4, kItem1X + kThumbW + 4, kItemY + kThumbH + 4, 4, rim);
    Frame(s, kItem2X - 4, kItemY - 4, kItem2X + kThumbW + 4, kItemY + kThumbH + 4, 4, rim);
    Box(s, kExitX1, kExitY1, kExitX2, kExitY2, Lift({40, 50, 110}, lift));
    Frame(s, kExitX1, kExitY1, kExitX2, kExitY2, 3, rim);
    for (int i = 0; i < 40; ++i)
        for (int w = -2; w <= 2; ++w) {
            const int cx = (kExitX1 + kExitX2) / 2 - 20 + i, cy = (kExitY1 + kExitY2) / 2 - 20 + i;
            Put(s, cx + w, cy, rim);
            Put(s, cx + w, (kExitY1 + kExitY2) - cy, rim);
        }
    return s;
}

// A dark cover with diagonal stripes over a locked thumbnail.
Surface Plate() {
    Surface s(kThumbW, kThumbH);
    for (int y = 0; y < kThumbH; ++y)
        for (int x = 0; x < kThumbW; ++x)
            Put(s, x, y, (x + y) / 12 % 2 ? Rgb{30, 30, 44} : Rgb{46, 46, 62});
    return s;
}

// Seven-segment digits 0 .. 9 stacked, 20 x 32 each: the colour on the left,
// the mask on the right.
Surface Digits() {
    constexpr int w = 20, h = 32;
    // Segments a b c d e f g, one bit each, per digit.
    constexpr std::array<int, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                               0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    Surface s(2 * w, 10 * h);
    s.Fill(0, 0, 0);
    const auto segment = [&](int digit, int x1, int y1, int x2, int y2) {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                Put(s, x, digit * h + y, {255, 230, 160});
                Put(s, w + x, digit * h + y, {255, 255, 255});
            }
    };
    for (int d = 0; d < 10; ++d) {
        const int bits = kSegments[static_cast<std::size_t>(d)];
        if (bits & 0x01) segment(d, 4, 2, 16, 5);     // a
        if (bits & 0x02) segment(d, 15, 3, 18, 16);   // b
        if (bits & 0x04) segment(d, 15, 16, 18, 29);  // c
        if (bits & 0x08) segment(d, 4, 27, 16, 30);   // d
        if (bits & 0x10) segment(d, 2, 16, 5, 29);    // e
        if (bits & 0x20) segment(d, 2, 3, 5, 16);     // f
        if (bits & 0x40) segment(d, 4, 15, 16, 18);   // g
    }
    return s;
}

// The lighthouse from below against the night sky, twice the screen's height:
// stars at the top, the lamp in the middle, rocks and sea at the bottom.
Surface Tower() {
    Surface s(800, 1200);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 800; ++x) {
            Rgb c{6 + y / 40, 10 + y / 30, 30 + y / 14};
            if (((x * 73856093u) ^ (y * 19349663u)) % 1201u == 0 && y < 700) c = {230, 230, 255};
            const int half = 40 + (y - 360) / 12;
            if (y > 360 && std::abs(x - 400) < half)
                c = (y / 60) % 2 ? Rgb{230, 225, 215} : Rgb{180, 40, 40};
            if (y > 280 && y <= 360 && std::abs(x - 400) < 44) c = {255, 236, 150};
            if (y > 1050) c = {20 + (x * 13 % 17), 30, 60 + (y - 1050) / 3};
            Put(s, x, y, c);
        }
    return s;
}

// A row button of the selection tree, 276 x 41 with its mask below.
Surface TreeButton(Rgb face, Rgb rim) {
    constexpr int w = 276, h = 41;
    Surface s(w, 2 * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 5;
            const bool gap = y >= h - 3;
            Put(s, x, y, edge ? rim : Rgb{face.r, face.g, face.b + y});
            const int mask = gap ? 0 : edge ? 255 : 220;
            Put(s, x, h + y, {mask, mask, mask});
        }
    return s;
}

// The level picture heading the tree: a lamp on a band, 120 x 50.
Surface TreeLevel() {
    constexpr int w = 120, h = 50;
    Surface s(w, 2 * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - w / 2.0, y - h / 2.0);
            Put(s, x, y, d < 14 ? Rgb{255, 230, 140} : Rgb{40, 60, 120});
            const int mask = d < 14 ? 255 : y > 18 && y < 32 ? 200 : 0;
            Put(s, x, h + y, {mask, mask, mask});
        }
    return s;
}

bool Write(const std::filesystem::path& folder, const std::string& name, const Surface& picture) {
    const std::vector<std::uint8_t> png = varnok::EncodePng(picture);
    std::ofstream out(folder / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace

bool WriteExtrasArt(const std::filesystem::path& pictures, const Surface& cape) {
    const Rgb rim{200, 210, 240}, gold{255, 224, 150};
    return Write(pictures, "A_VIEW", ViewPage(cape, false)) &&
           Write(pictures, "A_VIEWH", ViewPage(cape, true)) &&
           Write(pictures, "V_PLATE", Plate()) && Write(pictures, "V_DIGITS", Digits()) &&
           Write(pictures, "A_TOWER", Tower()) && Write(pictures, "treelv0", TreeLevel()) &&
           Write(pictures, "tree1a", TreeButton({30, 46, 100}, rim)) &&
           Write(pictures, "tree1b", TreeButton({90, 110, 190}, gold)) &&
           Write(pictures, "tree2a", TreeButton({20, 36, 80}, rim)) &&
           Write(pictures, "tree2b", TreeButton({80, 100, 170}, gold));
}

}  // namespace demo_assets
