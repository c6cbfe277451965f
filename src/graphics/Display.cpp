#include "graphics/Display.hpp"

#include "platform/Platform.hpp"

namespace varnok {

namespace {

constexpr Rect kWholeScreen{0, 0, 800, 600};

}  // namespace

Display::Display(Platform& platform) : platform_(platform), visible_(800, 600) {}

void Display::ShowAll(const Surface& source) {
    visible_.CopyFrom(source);
    PresentAll();
}

void Display::ShowArea(const Surface& source, Rect area) {
    CopyRect(source, area.x, area.y, visible_, area.x, area.y, area.width, area.height);
    Present(area);
}

void Display::ShowSolid(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    visible_.Fill(blue, green, red);
    PresentAll();
}

void Display::Present(Rect area) {
    platform_.Present(visible_, area);
    changed_ = false;
}

void Display::PresentAll() {
    Present(kWholeScreen);
}

}  // namespace varnok
