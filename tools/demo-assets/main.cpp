// Makes the demo game's pictures and sounds into a copy of its source tree:
// the background of the cape, the text window with its name plate and the
// click-wait icon, the choice buttons and a lit copy of the cape for the click
// map, and the cape at night; a bell, the sea as a looping effect, a theme
// with a loop point and an ending theme in Ogg Vorbis; the opening movie, the
// cape coming out of the dark to the theme, which is played from the game
// folder itself; for the effects scene, the cape by night and by the beam (a
// background animation), a star (a screen object) and the beam sweeping the
// sea with the bell (a frame animation, written as vk_anim.vnk beside the
// movie); the extras' pictures come from ExtrasArt, those of the scene in
// the lighthouse (sprites, an overlay, a wipe pattern) from SceneArt. The
// build runs it before vnktool builds the game:
//   demo_assets SOURCE_COPY [MOVIE_FILE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "ExtrasArt.hpp"
#include "RecollectionArt.hpp"
#include "SceneArt.hpp"
#include "core/Files.hpp"
#include "core/Surface.hpp"
#include "graphics/format/AnimationEntry.hpp"
#include "graphics/format/JpegEncoder.hpp"
#include "graphics/format/Png.hpp"
#include "movie-encoder/MovieEncoder.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "sound/format/PcmSound.hpp"
#include "sound/format/VorbisEncode.hpp"
#include "sound/format/WadyEncoder.hpp"
#include "sound/format/Wav.hpp"

namespace {

using varnok::Surface;

struct Colour {
    double r, g, b;
};

Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Put(Surface& s, int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
    std::uint8_t* p = s.Row(y) + x * 3;
    const auto clamp = [](double v) {
        return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    p[0] = clamp(c.b);
    p[1] = clamp(c.g);
    p[2] = clamp(c.r);
}

Colour Get(const Surface& s, int x, int y) {
    const std::uint8_t* p = s.Row(y) + x * 3;
    return {double(p[2]), double(p[1]), double(p[0])};
}

void PutGrey(Surface& s, int x, int y, double level) {
    Put(s, x, y, {level, level, level});
}

// Dawn over the sea, a cape on the right with its lighthouse and its beam.
Surface Cape() {
    Surface s(800, 600);
    const int horizon = 380;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            Colour c;
            if (y < horizon) {
                const double t = std::pow(y / double(horizon), 1.6);
                c = Mix({18, 20, 58}, {240, 150, 110}, t);
            } else {
                const double t = (y - horizon) / double(600 - horizon);
                c = Mix({70, 80, 110}, {10, 24, 40}, std::sqrt(t));
                // Glitter of the low sun on the water.
                const double band = std::sin(y * 0.9 + std::sin(x * 0.05) * 2.0);
                if (band > 0.85 && std::abs(x - 260) < 140 - (y - horizon) * 0.3)
                    c = Mix(c, {255, 210, 150}, 0.5);
            }
            Put(s, x, y, c);
        }
    // The cape: a dark slope from the right edge down to the water.
    for (int x = 480; x < 800; ++x) {
        const double top = 300 + 90 * std::pow((800 - x) / 320.0, 1.4) - 20 * std::sin(x * 0.03);
        for (int y = static_cast<int>(top); y < 600; ++y)
            Put(s, x, y, Mix({20, 22, 30}, {8, 10, 14}, (y - top) / 300.0));
    }
    // The lighthouse: a white tower narrowing upwards, its lamp room and beam.
    const int base = 318, top = 150, centre = 660;
    for (int y = top; y < base; ++y) {
        const double half = 10 + 8 * (y - top) / double(base - top);
        for (int x = int(centre - half); x <= int(centre + half); ++x) {
            const bool stripe = ((y - top) / 28) % 2 == 1;
            const double shade = 0.75 + 0.25 * (centre - x) / half;
            Put(s, x, y,
                stripe ? Colour{170 * shade, 40 * shade, 40 * shade}
                       : Colour{235 * shade, 230 * shade, 220 * shade});
        }
    }
    for (int y = top - 22; y < top; ++y)
        for (int x = centre - 12; x <= centre + 12; ++x)
            Put(s, x, y, y < top - 18 ? Colour{30, 30, 36} : Colour{255, 240, 170});
    for (int x = 0; x < centre - 12; ++x) {
        const double spread = (centre - 12 - x) * 0.18;
        for (int y = int(top - 11 - spread); y <= int(top - 11 + spread); ++y) {
            if (y < 0) continue;
            const double edge = 1.0 - std::abs(y - (top - 11)) / (spread + 1);
            const double strength = 0.35 * edge * (1.0 - x / double(centre) * 0.2);
            Put(s, x, y, Mix(Get(s, x, y), {255, 245, 200}, strength));
        }
    }
    return s;
}

// The text window: colours above, blend mask below. Rows 0 to 35 are clear
// except the name plate at x 8, which the engine cuts out and shows only
// while a name is drawn.
Surface TextWindow() {
    const int width = 800, height = 160, plateW = 200, plateH = 36, bodyTop = 36;
    Surface s(width, height * 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Colour colour{0, 0, 0};
            double mask = 0;
            const bool plate = x >= 8 && x < 8 + plateW && y < plateH;
            if (plate) {
                const bool border = x < 10 || x >= 6 + plateW || y < 2 || y >= plateH - 2;
                colour = border ? Colour{200, 210, 240}
                                : Mix({40, 60, 120}, {20, 30, 70}, y / double(plateH));
                mask = border ? 230 : 200;
            } else if (y >= bodyTop) {
                const bool rule = y == bodyTop || y == bodyTop + 1;
                colour =
                    rule ? Colour{200, 210, 240}
                         : Mix({16, 26, 64}, {6, 10, 30}, (y - bodyTop) / double(height - bodyTop));
                mask = rule ? 220 : 170;
            }
            Put(s, x, y, colour);
            PutGrey(s, x, height + y, mask);
        }
    return s;
}

// Eight frames of a small downward triangle that brightens and fades.
Surface ClickWait() {
    const int size = 24, frames = 8;
    Surface s(size * frames, size * 2);
    for (int f = 0; f < frames; ++f) {
        const double glow = 0.55 + 0.45 * std::sin(f * 3.14159265 * 2 / frames);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double dy = y - 6, half = 9 - dy * 0.75;
                const bool inside = dy >= 0 && std::abs(x - 11.5) <= half;
                Put(s, f * size + x, y,
                    inside ? Colour{255 * glow, 235 * glow, 160 * glow} : Colour{0, 0, 0});
                PutGrey(s, f * size + x, size + y, inside ? 255 : 0);
            }
    }
    return s;
}

// A choice button with its mask below: a rounded box with a light rim,
// `face` at the top fading to `foot` at the bottom.
Surface ChoiceButton(int width, int height, Colour face, Colour foot, Colour rim) {
    Surface s(width, height * 2);
    const int radius = height / 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance outside the rounded corners.
            const double cx = std::clamp(x, radius, width - 1 - radius);
            const double cy = std::clamp(y, radius, height - 1 - radius);
            const double outside = std::hypot(x - cx, y - cy) - radius;
            const bool inside = outside <= 0;
            const bool onRim = inside && outside > -2.5;
            Put(s, x, y, onRim ? rim : Mix(face, foot, y / double(height)));
            PutGrey(s, x, height + y, !inside ? 0 : onRim ? 255 : 215);
        }
    return s;
}

// The cape with its colours lifted: the parts sheet of the demo's click map,
// whose areas show their part of it while the mouse is over them.
Surface CapeLit() {
    Surface s = Cape();
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            Put(s, x, y, Mix(Get(s, x, y), {255, 236, 190}, 0.35));
    return s;
}

// The cape at night for the first ending: the sky and sea darkened to blue,
// stars above the horizon, and the lamp and its beam kept bright.
Surface CapeAtNight() {
    Surface s = Cape();
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const Colour c = Get(s, x, y);
            // The warm light of the lamp and its beam stays as it is.
            const bool lamp = c.r > 200 && c.g > 180 && c.b > 120 && y < 200;
            if (lamp) continue;
            Colour night{c.r * 0.22, c.g * 0.25, c.b * 0.45 + 12};
            const unsigned hash = static_cast<unsigned>(x * 73856093u ^ y * 19349663u);
            if (y < 360 && hash % 997 == 0) night = {230, 230, 250};
            Put(s, x, y, night);
        }
    return s;
}

constexpr double kPi = 3.14159265358979323846;
constexpr std::uint32_t kRate = 22050;

std::int16_t Sample(double value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32000));
}

// A small bronze bell: inharmonic partials dying away at their own rates.
varnok::PcmSound Bell() {
    varnok::PcmSound sound{1, kRate, {}};
    constexpr double partials[][3] = {
        {1.0, 0.5, 2.5}, {2.76, 0.25, 4}, {5.40, 0.12, 6}, {8.93, 0.06, 9}};
    for (std::uint32_t f = 0; f < kRate * 3 / 2; ++f) {
        const double t = double(f) / kRate;
        double value = 0;
        for (const auto& [ratio, level, decay] : partials)
            value += level * std::exp(-decay * t) * std::sin(2 * kPi * 660 * ratio * t);
        sound.samples.push_back(Sample(value * std::min(1.0, t * 400)));
    }
    return sound;
}

// Four seconds of surf that loop without a seam: noise smoothed into a rush,
// swelling twice in the loop.
varnok::PcmSound Waves() {
    varnok::PcmSound sound{1, kRate, {}};
    const std::uint32_t frames = kRate * 4;
    std::uint32_t seed = 2026;
    double low = 0, lower = 0;
    std::vector<double> rush(frames);
    for (int pass = 0; pass < 2; ++pass)  // the second pass starts from the loop's end
        for (std::uint32_t f = 0; f < frames; ++f) {
            seed = seed * 22695477 + 1;
            const double noise = double((seed >> 16) & 0x7FFF) / 16384 - 1;
            low += 0.08 * (noise - low);
            lower += 0.02 * (low - lower);
            rush[f] = low - lower;
        }
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double swell = 0.55 + 0.45 * std::sin(2 * kPi * 2 * f / frames);
        sound.samples.push_back(Sample(rush[f] * 2.2 * swell));
    }
    return sound;
}

// Sixteen seconds of a slow pentatonic theme over a soft pad; the last twelve
// loop (the loop point sits after the four-second opening).
varnok::PcmSound Theme(std::uint32_t& loopFrame) {
    varnok::PcmSound sound{2, kRate, {}};
    const double beat = 0.5;
    const int melody[] = {0,  2, 4, 7, 4, 2, 0,  -3, 0, 2, 4, 9, 7, 4, 2, 0,
                          -3, 0, 2, 4, 2, 0, -3, -5, 0, 2, 4, 7, 9, 7, 4, 2};
    const int chords[] = {0, -3, 5, 0, -5, -3, 0, 0};
    const std::uint32_t frames = kRate * 16;
    loopFrame = kRate * 4;
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double t = double(f) / kRate;
        // The opening is the first eight beats; the loop replays beats 8 to 31.
        const double loopT = t < 4 ? t : 4 + std::fmod(t - 4, 12.0);
        const int note = melody[static_cast<int>(loopT / beat) % 32];
        const double inNote = std::fmod(loopT, beat);
        const double pitch = 440 * std::pow(2.0, note / 12.0);
        const double lead = 0.22 * std::exp(-3 * inNote) * std::sin(2 * kPi * pitch * t);
        const int root = chords[static_cast<int>(loopT / 2) % 8];
        const double base = 110 * std::pow(2.0, root / 12.0);
        const double pad =
            0.12 * (std::sin(2 * kPi * base * t) + 0.6 * std::sin(2 * kPi * base * 1.5 * t) +
                    0.4 * std::sin(2 * kPi * base * 2 * t));
        const double fadeIn = std::min(1.0, t / 1.5);
        sound.samples.push_back(Sample((pad + lead * 0.8) * fadeIn));
        sound.samples.push_back(Sample((pad * 0.8 + lead) * fadeIn));
    }
    return sound;
}

// Twelve seconds of a music box over the sea's hush for the endings, kept as
// Ogg Vorbis (the game's music may be either kind).
varnok::PcmSound EndingTheme() {
    varnok::PcmSound sound{2, kRate, {}};
    const double beat = 0.375;
    const int melody[] = {12, 7, 4, 7, 9, 7,  4,  2,  4, 0, 2, 4, 7, 4, 2, 0,
                          12, 7, 4, 7, 9, 12, 14, 12, 9, 7, 4, 2, 0, 2, 0, -5};
    const std::uint32_t frames = kRate * 12;
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double t = double(f) / kRate;
        const int index = static_cast<int>(t / beat);
        const int note = melody[index % 32];
        const double inNote = t - index * beat;
        const double pitch = 523.25 * std::pow(2.0, note / 12.0);
        const double tine = std::exp(-5 * inNote) * (std::sin(2 * kPi * pitch * t) +
                                                     0.3 * std::sin(2 * kPi * pitch * 4 * t));
        const double hush = 0.04 * std::sin(2 * kPi * 55 * t) * (0.6 + 0.4 * std::sin(t));
        const double fade = std::min({1.0, t / 0.5, (12.0 - t) / 1.5});
        sound.samples.push_back(Sample((0.25 * tine + hush) * fade));
        sound.samples.push_back(Sample((0.22 * tine + hush) * fade));
    }
    return sound;
}

bool WriteVorbis(const std::filesystem::path& file, const varnok::PcmSound& sound) {
    const auto ogg = varnok::EncodeVorbis(sound, 0.2f);
    std::filesystem::create_directories(file.parent_path());
    return ogg && varnok::WriteFileAtomically(file, *ogg).empty();
}

bool WriteSound(const std::filesystem::path& file, const varnok::PcmSound& sound) {
    std::filesystem::create_directories(file.parent_path());
    const std::vector<std::uint8_t> wav = varnok::WriteWav(sound);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    return static_cast<bool>(out);
}

// Three seconds of the cape fading in from black, to the theme's opening.
bool WriteMovie(const std::filesystem::path& file, const varnok::PcmSound& theme) {
    const Surface cape = Cape();
    varnok::MovieRecipe recipe{800, 600, 25, 75, 1500000, {}, theme};
    recipe.sound.samples.resize(std::min<std::size_t>(theme.samples.size(), kRate * 3 * 2));
    recipe.drawFrame = [&cape](int index, Surface& frame) {
        const std::span<const std::uint8_t> from = cape.Bytes();
        for (std::size_t i = 0; i < from.size(); ++i)
            frame.Bytes()[i] = static_cast<std::uint8_t>(from[i] * std::min(index, 50) / 50);
    };
    std::string error;
    const auto movie = varnok::EncodeMovie(recipe, &error);
    if (!movie) std::fprintf(stderr, "demo_assets: the opening movie: %s\n", error.c_str());
    std::filesystem::create_directories(file.parent_path());
    return movie && varnok::WriteFileAtomically(file, *movie).empty();
}

// The cape with every colour scaled by `level` (1 as it is).
Surface CapeAtLevel(double level) {
    Surface s = Cape();
    for (std::uint8_t& byte : s.Bytes())
        byte = static_cast<std::uint8_t>(std::min(255.0, byte * level));
    return s;
}

// A pale star of 40 x 40 over its mask: the screen objects' layout, the
// picture above and its mask below.
Surface Star() {
    Surface s(40, 80);
    s.Fill(0, 0, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const double dx = std::abs(x - 19.5), dy = std::abs(y - 19.5);
            const double arms =
                std::max(0.0, 1 - std::min(dx, dy) / 3) * std::max(0.0, 1 - std::max(dx, dy) / 20);
            const double glow = std::max(0.0, 1 - std::hypot(dx, dy) / 8);
            const double level = std::min(1.0, arms + glow);
            Put(s, x, y, {255, 250, 210});
            PutGrey(s, x, 40 + y, 255 * level);
        }
    return s;
}

// The beam sweeping over the night sea, 320 x 240, twenty frames of 100 ms
// with the bell as its sound track: key frames, and between them partial
// frames of the lamp alone that a late player leaves out.
bool WriteAnimation(const std::filesystem::path& file, const varnok::PcmSound& bell) {
    varnok::AnimationSource source;
    source.periodMs = 100;
    source.width = 320;
    source.height = 240;
    std::string error;
    for (int i = 0; i < 20; ++i) {
        varnok::AnimationSource::Frame frame;
        Surface picture;
        if (i % 2 == 0) {
            picture.Resize(320, 240);
            const double angle = -0.9 + 1.8 * i / 19.0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x) {
                    const double dx = x - 260.0, dy = y - 60.0;
                    const double off = std::abs(std::atan2(dy, -dx) - angle);
                    const double beam =
                        std::max(0.0, 1 - off * 6) * std::exp(-std::hypot(dx, dy) / 400);
                    const Colour sea = y < 120 ? Colour{10, 14, 40} : Colour{6, 20, 36};
                    Put(picture, x, y, Mix(sea, {255, 240, 180}, beam));
                }
        } else {
            frame.kind = varnok::AnimationFrameKind::Partial;
            frame.x = 250;
            frame.y = 50;
            picture.Resize(20, 20);
            picture.Fill(120, 220, 255);
        }
        frame.jpeg = varnok::EncodeJpegPicture(picture, 85, &error);
        if (frame.jpeg.empty()) return false;
        source.frames.push_back(std::move(frame));
    }
    const auto sound = varnok::EncodeWadyDelta(bell);
    if (sound) source.sound = sound->object;
    const auto entry = varnok::EncodeAnimationEntry(source, &error);
    if (!entry) return false;
    const std::vector<varnok::ArchiveInput> entries{{"OP_BEAM", *entry}};
    const auto archive = varnok::BuildArchive(varnok::IndexLayout::Media, 32, entries, &error);
    if (!archive) std::fprintf(stderr, "demo_assets: the beam animation: %s\n", error.c_str());
    return archive && varnok::WriteFileAtomically(file, *archive).empty();
}

bool Write(const std::filesystem::path& folder, const std::string& name, const Surface& picture) {
    const std::vector<std::uint8_t> png = varnok::EncodePng(picture);
    std::ofstream out(folder / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

bool WriteChoiceArt(const std::filesystem::path& pictures) {
    const Colour rim{200, 210, 240}, gold{255, 224, 150};
    return Write(pictures, "sys_sw", ChoiceButton(400, 50, {30, 46, 100}, {10, 18, 48}, rim)) &&
           Write(pictures, "sys_sw2", ChoiceButton(400, 50, {90, 110, 190}, {40, 50, 110}, gold)) &&
           Write(pictures, "sys_sw_m1", ChoiceButton(400, 32, {30, 46, 100}, {10, 18, 48}, rim)) &&
           Write(pictures, "sys_sw_m1om",
                 ChoiceButton(400, 32, {90, 110, 190}, {40, 50, 110}, gold)) &&
           Write(pictures, "P_CAPE_LIT", CapeLit());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: demo_assets SOURCE_COPY [MOVIE_FILE]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path pictures = root / "pictures";
    std::filesystem::create_directories(pictures);
    std::uint32_t loopFrame = 0;
    const varnok::PcmSound theme = Theme(loopFrame);
    const bool ok =
        Write(pictures, "A_CAPE", Cape()) && Write(pictures, "sys_tw", TextWindow()) &&
        Write(pictures, "sys_clickw", ClickWait()) && WriteChoiceArt(pictures) &&
        demo_assets::WriteExtrasArt(pictures, Cape()) && demo_assets::WriteSceneArt(pictures) &&
        demo_assets::WriteRecollectionArt(pictures) &&
        WriteSound(root / "sounds" / "se" / "SE_BELL.wav", Bell()) &&
        WriteSound(root / "sounds" / "seloop" / "SEL_WAVES.wav", Waves()) &&
        WriteSound(root / "sounds" / "bgm" / "M01.wav", theme) &&
        Write(pictures, "A_NIGHT", CapeAtNight()) &&
        WriteVorbis(root / "sounds" / "ogm" / "M02.ogg", EndingTheme()) &&
        static_cast<bool>(std::ofstream(root / "sounds" / "bgm" / "M01.loop")
                          << loopFrame << "\n") &&
        Write(pictures, "A_CAPEN", CapeAtLevel(0.55)) &&
        Write(pictures, "A_CAPEL", CapeAtLevel(1.25)) && Write(pictures, "O_STAR", Star()) &&
        (argc < 3 || WriteMovie(argv[2], theme)) &&
        (argc < 3 ||
         WriteAnimation(std::filesystem::path(argv[2]).parent_path() / "vk_anim.vnk", Bell()));
    if (!ok) std::fprintf(stderr, "demo_assets: cannot write into %s\n", root.c_str());
    return ok ? 0 : 1;
}
