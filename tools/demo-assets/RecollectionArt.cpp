#include "RecollectionArt.hpp"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/Surface.hpp"
#include "graphics/format/Png.hpp"

namespace demo_assets {

namespace {

using varnok::Surface;

struct Rgb {
    int r, g, b;
};

void Box(Surface& s, int x1, int y1, int x2, int y2, Rgb c) {
    for (int y = std::max(0, y1); y < std::min(s.Height(), y2); ++y)
        for (int x = std::max(0, x1); x < std::min(s.Width(), x2); ++x) {
            std::uint8_t* p = s.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(c.b);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.r);
        }
}

// A framed button: its rim, and inside a darker or (lit) brighter face.
void Button(Surface& s, int x, int y, int w, int h, bool lit) {
    Box(s, x, y, x + w, y + h, lit ? Rgb{250, 220, 140} : Rgb{120, 130, 170});
    Box(s, x + 2, y + 2, x + w - 2, y + h - 2, lit ? Rgb{90, 110, 190} : Rgb{30, 40, 80});
}

// The recollection screen's layout, as the engine places its elements.
Surface Screen(bool lit) {
    Surface s(800, 600);
    for (int y = 0; y < 600; ++y)
        Box(s, 0, y, 800, y + 1, {10, 16 + y / 40, 36 + y / 16});
    Button(s, 20, 20, 178, 30, lit);             // the chapter tab
    Box(s, 209, 19, 373, 143, {120, 130, 170});  // the preview's frame
    Box(s, 211, 21, 371, 141, {0, 0, 0});
    for (int slot = 0; slot < 10; ++slot)
        Button(s, 420 + 36 * (slot % 5), 20 + 40 * (slot / 5), 36, 40, lit);
    Box(s, 420, 100, 780, 140, {20, 26, 60});     // the slot's name
    Box(s, 568, 158, 772, 512, {120, 130, 170});  // the slot list
    Box(s, 570, 160, 770, 510, {14, 20, 46});
    Box(s, 20, 150, 530, 580, {16, 24, 52});  // the scene list
    Button(s, 718, 0, 82, 32, lit);           // exit
    Button(s, 705, 517, 80, 80, lit);         // play the slot
    Button(s, 558, 545, 128, 45, lit);        // clear the slot
    Button(s, 609, 38, 125, 46, lit);         // name the slot
    return s;
}

// The page selector: two pages of 46 pixels, the normal strip in columns 0
// to 19 and the selected entry in columns 20 to 39.
Surface PageStrip() {
    Surface s(40, 92);
    for (int page = 0; page < 2; ++page) {
        Button(s, 0, 46 * page, 20, 46, false);
        Button(s, 20, 46 * page, 20, 46, true);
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

bool WriteRecollectionArt(const std::filesystem::path& pictures) {
    return Write(pictures, "ss_kaiso", Screen(false)) &&
           Write(pictures, "ss_kaiso2", Screen(true)) && Write(pictures, "ss_kaiso_p", PageStrip());
}

}  // namespace demo_assets
