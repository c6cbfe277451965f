#include "SceneArt.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Surface.hpp"
#include "graphics/format/Png.hpp"

namespace demo_assets {

namespace {

using varnok::Surface;

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Put(Surface& s, int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
    std::uint8_t* p = s.Row(y) + x * 3;
    p[0] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0, 255.0));
    p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0, 255.0));
    p[2] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0, 255.0));
}

void PutGrey(Surface& s, int x, int y, double level) {
    Put(s, x, y, {level, level, level});
}

using Shape = std::function<bool(double x, double y)>;

Shape Ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

// A band between two rows whose half width grows linearly from top to bottom.
Shape Trapezoid(double cx, double top, double bottom, double halfTop, double halfBottom) {
    return [=](double x, double y) {
        if (y < top || y > bottom) return false;
        const double half = halfTop + (halfBottom - halfTop) * (y - top) / (bottom - top);
        return std::abs(x - cx) <= half;
    };
}

Shape Box(double x1, double y1, double x2, double y2) {
    return [=](double x, double y) { return x >= x1 && x < x2 && y >= y1 && y < y2; };
}

// A sprite being drawn: its colours and its mask, both of the same size.
struct Cutout {
    Surface image, mask;
    Cutout(int width, int height) : image(width, height), mask(width, height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Put(image, x, y, {0, 0, 0});
                PutGrey(mask, x, y, 0);
            }
    }

    // Paints `shape` over what is there, lit from the left (the dawn side of
    // the demo's cape) so that the flat silhouettes keep some roundness.
    void Paint(const Shape& shape, Rgb colour, double opacity = 255) {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                if (!shape(x + 0.5, y + 0.5)) continue;
                const double light = 1.15 - 0.3 * x / image.Width();
                Put(image, x, y, {colour.r * light, colour.g * light, colour.b * light});
                PutGrey(mask, x, y, opacity);
            }
    }
};

// 灯: a young woman with long hair in a red coat.
Cutout Akari() {
    Cutout c(200, 600);
    c.Paint(Ellipse(100, 185, 44, 95), {58, 36, 34});  // hair down the back
    c.Paint(Trapezoid(100, 205, 480, 40, 78), {168, 58, 56});
    c.Paint(Box(78, 478, 96, 588), {44, 40, 52});
    c.Paint(Box(104, 478, 122, 588), {44, 40, 52});
    c.Paint(Ellipse(86, 590, 16, 8), {30, 26, 30});
    c.Paint(Ellipse(114, 590, 16, 8), {30, 26, 30});
    c.Paint(Box(91, 180, 109, 212), {226, 196, 176});  // neck
    c.Paint(Ellipse(100, 150, 31, 38), {232, 204, 184});
    c.Paint(Ellipse(100, 128, 36, 26), {58, 36, 34});            // fringe
    c.Paint(Trapezoid(100, 205, 232, 24, 44), {236, 226, 210});  // scarf
    return c;
}

// 守: the old keeper, broad, in a navy coat with a cap and a grey beard.
Cutout Mamoru() {
    Cutout c(200, 600);
    c.Paint(Trapezoid(100, 200, 540, 58, 80), {42, 52, 86});
    c.Paint(Box(100 - 3, 220, 100 + 3, 520), {210, 180, 90});  // buttons' row
    c.Paint(Box(74, 538, 96, 590), {30, 30, 36});
    c.Paint(Box(104, 538, 126, 590), {30, 30, 36});
    c.Paint(Ellipse(84, 592, 20, 8), {20, 18, 20});
    c.Paint(Ellipse(116, 592, 20, 8), {20, 18, 20});
    c.Paint(Ellipse(100, 140, 33, 40), {214, 178, 150});
    c.Paint(Ellipse(100, 172, 30, 26), {196, 196, 200});  // beard
    c.Paint(Ellipse(100, 112, 38, 22), {32, 40, 70});     // cap
    c.Paint(Box(58, 112, 142, 122), {24, 30, 54});        // its brim
    c.Paint(Box(92, 100, 108, 108), {220, 190, 100});     // its badge
    return c;
}

// ミケ, the lighthouse cat, sitting where the floor meets the wall, above
// the text window.
Cutout Neko() {
    Cutout c(200, 600);
    c.Paint(Ellipse(150, 435, 40, 9), {70, 60, 56});  // the tail round its feet
    c.Paint(Ellipse(100, 400, 44, 46), {74, 64, 60});
    c.Paint(Ellipse(110, 340, 30, 26), {74, 64, 60});
    c.Paint(Trapezoid(92, 308, 328, 2, 12), {74, 64, 60});
    c.Paint(Trapezoid(128, 308, 328, 2, 12), {74, 64, 60});
    c.Paint(Ellipse(100, 338, 5, 4), {240, 200, 80});
    c.Paint(Ellipse(120, 338, 5, 4), {240, 200, 80});
    c.Paint(Ellipse(100, 410, 26, 30), {232, 224, 210});  // white chest
    return c;
}

// The composite lens: a wooden stand, and the lens drawn over it from
// "_sprset" with an offset.
Cutout Stand() {
    Cutout c(160, 600);
    c.Paint(Box(72, 400, 88, 590), {120, 80, 48});
    c.Paint(Box(30, 584, 130, 598), {96, 62, 36});
    c.Paint(Box(40, 396, 120, 408), {136, 92, 56});
    return c;
}

Cutout Lens() {
    Cutout c(160, 160);
    for (int ring = 0; ring < 6; ++ring) {
        const double r = 78 - ring * 12;
        const double t = ring / 5.0;
        c.Paint(Ellipse(80, 80, r, r), Mix({150, 170, 170}, {255, 244, 200}, t), 170 + ring * 14);
    }
    c.Paint(Ellipse(58, 56, 10, 6), {255, 255, 255}, 230);  // a glint
    return c;
}

// The keeper's room: plank walls, a floor, a round window on the sea at
// dawn and a table with a lamp.
Surface Room() {
    Surface s(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            Rgb c;
            if (y < 430) {
                const bool seam = x % 64 < 3;
                c = Mix({118, 82, 56}, {70, 46, 32}, y / 430.0);
                if (seam) c = Mix(c, {30, 20, 14}, 0.6);
            } else {
                c = Mix({92, 62, 40}, {50, 32, 22}, (y - 430) / 170.0);
                if ((y - 430) % 34 < 2) c = Mix(c, {24, 16, 10}, 0.5);
            }
            // The warmth of the lamp on the table.
            const double glow = std::exp(-(std::pow(x - 150, 2) + std::pow(y - 300, 2)) / 40000.0);
            c = Mix(c, {255, 210, 140}, 0.45 * glow);
            const double dx = x - 560, dy = y - 210, r = std::sqrt(dx * dx + dy * dy);
            if (r < 92) {
                c = y < 240 ? Mix({40, 50, 110}, {240, 160, 120},
                                  std::clamp((y - 120) / 120.0, 0.0, 1.0))
                            : Mix({60, 80, 120}, {20, 30, 50}, (y - 240) / 60.0);
                if (std::abs(dx) < 3 || std::abs(dy) < 3) c = {60, 40, 28};  // window bars
            } else if (r < 104) {
                c = {150, 120, 80};  // brass frame
            }
            Put(s, x, y, c);
        }
    for (int y = 350; y < 362; ++y)
        for (int x = 60; x < 260; ++x)
            Put(s, x, y, {96, 60, 34});
    for (int y = 362; y < 460; ++y)
        for (int x : {72, 73, 74, 75, 244, 245, 246, 247})
            Put(s, x, y, {70, 44, 26});
    for (int y = 300; y < 350; ++y)
        for (int x = 135; x < 165; ++x)
            Put(s, x, y, y < 340 ? Rgb{255, 230, 160} : Rgb{60, 60, 64});
    return s;
}

// Rain: slanted streaks, with a faint grey veil, the mask in the right half.
Surface Rain() {
    Surface s(1600, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            Put(s, x, y, {60, 70, 90});
            PutGrey(s, 800 + x, y, 60);
        }
    unsigned seed = 17;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int drop = 0; drop < 700; ++drop) {
        const int x0 = static_cast<int>(next() % 900), y0 = static_cast<int>(next() % 600);
        const int length = 14 + static_cast<int>(next() % 20);
        for (int k = 0; k < length; ++k) {
            const int x = x0 - k / 3, y = y0 + k;
            if (x < 0 || x >= 800 || y >= 600) continue;
            Put(s, x, y, {210, 220, 235});
            PutGrey(s, 800 + x, y, 150);
        }
    }
    return s;
}

// The wipe pattern: bright at the lamp of the lighthouse on the cape, darker
// away from it, so the new picture spreads out from the light.
Surface LightPattern() {
    Surface s(800, 600);
    const double far = std::sqrt(660.0 * 660.0 + 450.0 * 450.0);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const double r = std::sqrt(std::pow(x - 660, 2) + std::pow(y - 140, 2));
            PutGrey(s, x, y, 255.0 * (1.0 - r / far));
        }
    return s;
}

bool Write(const std::filesystem::path& folder, const std::string& name, const Surface& picture) {
    const std::vector<std::uint8_t> png = varnok::EncodePng(picture);
    std::ofstream out(folder / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

bool WriteSprite(const std::filesystem::path& folder, const std::string& name,
                 const Cutout& cutout) {
    return Write(folder, "B" + name, cutout.image) && Write(folder, "M" + name, cutout.mask);
}

}  // namespace

bool WriteSceneArt(const std::filesystem::path& pictures) {
    return Write(pictures, "A_ROOM", Room()) && WriteSprite(pictures, "_AKARI", Akari()) &&
           WriteSprite(pictures, "_MAMORU", Mamoru()) && WriteSprite(pictures, "_NEKO", Neko()) &&
           WriteSprite(pictures, "_STAND", Stand()) && WriteSprite(pictures, "_LENS", Lens()) &&
           Write(pictures, "O_RAIN", Rain()) && Write(pictures, "W_LIGHT", LightPattern());
}

}  // namespace demo_assets
