// Built only with the SDL backend (VARNOK_HAVE_SDL comes with varnok_app).
#ifdef VARNOK_HAVE_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Diagnostics.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/ViewMapping.hpp"
#include "resources/SettingsStore.hpp"
#include "support/OffscreenSdl.hpp"

namespace varnok {
namespace {

// ---------------------------------------------------------------------------
// Window points to screen coordinates.

struct MappingCase {
    const char* what;
    // The window is measured in points, as mouse events report them, and the output in pixels; the
    // two differ on a HiDPI display.
    Size window, output;
    // Height of the toolbar strip above the screen in unscaled pixels, 0 when it is not shown. It
    // makes the whole view 624 rows high instead of 600.
    int strip;
    // Allows whole scale factors only, which leaves wider margins in place of a fractional fit.
    bool integer;
    // `in` is a window point, `expected` a screen coordinate. The strip lies above the screen, so
    // its rows run from -24 to -1.
    Point in, expected;
};

TEST(SdlViewMapping, MapsWindowPointsToScreenCoordinates) {
    // At 2x, (801, 47) halves to (400, 23), and taking off the strip's 24 rows gives y -1. In the
    // fractional case the scale is 700 / 624, about 1.12, so the view is 897 wide and starts at
    // (1000 - 897) / 2 = 51. The expected 400 there is what the middle of the point gives: 448.5 *
    // 800 / 897 = 400, where its left edge would give 399.
    const MappingCase cases[] = {
        // Scaled to 1600 x 1248: two window points per screen pixel.
        {"2x top-left corner", {1600, 1248}, {1600, 1248}, 24, false, {0, 0}, {0, -24}},
        {"2x last strip row", {1600, 1248}, {1600, 1248}, 24, false, {801, 47}, {400, -1}},
        {"2x first screen row", {1600, 1248}, {1600, 1248}, 24, false, {801, 48}, {400, 0}},
        {"2x bottom-right", {1600, 1248}, {1600, 1248}, 24, false, {1599, 1247}, {799, 599}},
        // Too wide: 100-point margins left and right of an 800 x 624 view.
        {"wide left margin", {1000, 624}, {1000, 624}, 24, false, {50, 100}, {0, 76}},
        {"wide first column", {1000, 624}, {1000, 624}, 24, false, {100, 24}, {0, 0}},
        {"wide last column", {1000, 624}, {1000, 624}, 24, false, {899, 623}, {799, 599}},
        {"wide right margin", {1000, 624}, {1000, 624}, 24, false, {999, 0}, {799, -24}},
        // Too tall without the strip: 200-point margins above and below.
        {"tall top margin", {800, 1000}, {800, 1000}, 0, false, {400, 100}, {400, 0}},
        {"tall first row", {800, 1000}, {800, 1000}, 0, false, {400, 200}, {400, 0}},
        {"tall bottom margin", {800, 1000}, {800, 1000}, 0, false, {400, 950}, {400, 599}},
        // Fractional fit of 1000 x 700: the view is 897 x 700 from x 51.
        {"fractional", {1000, 700}, {1000, 700}, 24, false, {51 + 448, 350}, {400, 288}},
        // Integer scaling keeps scale 1 there: the view is 800 x 624 at (100, 38).
        {"integer origin", {1000, 700}, {1000, 700}, 24, true, {100, 38}, {0, -24}},
        {"integer inside", {1000, 700}, {1000, 700}, 24, true, {500, 400}, {400, 338}},
        // HiDPI: the same points, twice the pixels.
        {"hidpi", {800, 624}, {1600, 1248}, 24, false, {400, 324}, {400, 300}},
        // Outside the window while a button is held.
        {"outside", {800, 624}, {800, 624}, 24, false, {-30, 5000}, {0, 599}},
        // A minimised window has no view.
        {"no view", {800, 624}, {0, 0}, 24, false, {10, 10}, {0, -24}},
    };
    for (const MappingCase& c : cases) {
        const ViewMapping view{c.window, c.output, c.strip, c.integer};
        // Points in the margins or outside the window are pulled to the nearest edge, so the game
        // gets x from 0 to 799 and y from -24 to 599.
        const Point screen = view.ToScreen(c.in);
        EXPECT_EQ(screen.x, c.expected.x) << c.what;
        EXPECT_EQ(screen.y, c.expected.y) << c.what;
    }
}

// The developer panel widens the view to 998 x 722: the screen keeps its
// place at the top left and the panel's points reach the game clamped.
TEST(SdlViewMapping, ASidePanelKeepsTheScreenInPlace) {
    // The last two values are the room added at the right and below: 800 + 198 = 998 and 624 + 98
    // = 722, which fills the window at scale 1.
    const ViewMapping view{{998, 722}, {998, 722}, 24, false, 198, 98};
    EXPECT_EQ(view.LogicalWidth(), 998);
    EXPECT_EQ(view.LogicalHeight(), 722);
    // ToOutput counts rows from the top of the strip, so the screen starts at row 24 here, while
    // ToScreen puts that same row at 0.
    const Rect screen = view.ToOutput({0, 24, 800, 600});
    EXPECT_EQ(screen.x, 0);
    EXPECT_EQ(screen.y, 24);
    EXPECT_EQ(screen.width, 800);
    EXPECT_EQ(screen.height, 600);
    EXPECT_EQ(view.ToScreen({400, 324}).x, 400);
    EXPECT_EQ(view.ToScreen({400, 324}).y, 300);
    // Both coordinates lie beyond the screen: x 900 is cut to 799, and y 700 - 24 = 676 to 599.
    EXPECT_EQ(view.ToScreen({900, 700}).x, 799);
    EXPECT_EQ(view.ToScreen({900, 700}).y, 599);
    EXPECT_TRUE(view.IsWholeScale());
}

TEST(SdlViewMapping, OutputRectanglesOfStripAndScreenMeetWithoutGap) {
    const ViewMapping view{{1000, 700}, {1000, 700}, 24, false};
    const Rect viewport = view.Viewport();
    EXPECT_EQ(viewport.x, 51);
    EXPECT_EQ(viewport.width, 897);
    EXPECT_EQ(viewport.height, 700);
    // The border between the two falls at 24 * 700 / 624, about 26.9 pixels. Both rectangles must
    // round it to the same row, or a line of background shows between them or they overlap.
    const Rect strip = view.ToOutput({0, 0, 800, 24});
    const Rect screen = view.ToOutput({0, 24, 800, 600});
    EXPECT_EQ(strip.y + strip.height, screen.y);
    EXPECT_EQ(screen.y + screen.height, viewport.y + viewport.height);
    EXPECT_EQ(screen.x + screen.width, viewport.x + viewport.width);
    EXPECT_FALSE(view.IsWholeScale());
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_TRUE((ViewMapping{{1600, 1248}, {1600, 1248}, 24, false}.IsWholeScale()));
}

// ---------------------------------------------------------------------------
// SDL events to the game's events.

std::vector<InputEvent> Translate(const SDL_Event& event) {
    // A doubled view with the strip, so that a mouse position passed on without mapping would show
    // up in the results.
    const ViewMapping view{{1600, 1248}, {1600, 1248}, 24, false};
    InputQueue queue;
    TranslateSdlEvent(event, view, queue);
    std::vector<InputEvent> events;
    InputEvent taken;
    while (queue.Pop(taken))
        events.push_back(taken);
    return events;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    return event;
}

TEST(SdlInputTranslation, KeysThatTypeAlsoGiveTheirCharacter) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
        std::uint16_t character;  // 0: none
    };
    // The keypad Enter, the right Shift and the left Control come out as the same keys as their
    // usual counterparts, so the game need not tell them apart.
    const Case cases[] = {
        {SDLK_RETURN, Key::Enter, 13},
        {SDLK_KP_ENTER, Key::Enter, 13},
        {SDLK_BACKSPACE, Key::Backspace, 8},
        {SDLK_ESCAPE, Key::Escape, 27},
        {SDLK_RSHIFT, Key::Shift, 0},
        {SDLK_LCTRL, Key::Control, 0},
        {SDLK_F12, Key::F12, 0},
        {SDLK_DOWN, Key::Down, 0},
    };
    for (const Case& c : cases) {
        const auto down = Translate(KeyEvent(SDL_KEYDOWN, c.sdl));
        // Enter, for example, must give two events, the key and then character 13, and F12 just
        // one. The ASSERT guards the indexing below.
        ASSERT_EQ(down.size(), c.character ? 2u : 1u) << c.sdl;
        EXPECT_EQ(down[0].kind, InputEvent::Kind::KeyDown);
        EXPECT_EQ(down[0].key, c.key);
        if (c.character) {
            EXPECT_EQ(down[1].kind, InputEvent::Kind::Character);
            EXPECT_EQ(down[1].character, c.character);
        }
        // A release gives no character, even for a key that typed one when it went down.
        const auto up = Translate(KeyEvent(SDL_KEYUP, c.sdl));
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].kind, InputEvent::Kind::KeyUp);
        EXPECT_EQ(up[0].key, c.key);
    }
    // Letters come as text input only.
    EXPECT_TRUE(Translate(KeyEvent(SDL_KEYDOWN, SDLK_a)).empty());
}

TEST(SdlInputTranslation, TextInputBecomesShiftJisCodes) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // ASCII, a two-byte kanji, an emoji without a Shift-JIS form, a
    // half-width katakana (one byte above 0x7F), a stray continuation byte.
    std::strcpy(event.text.text, "a\xE6\xBC\xA2\xF0\x9F\x98\x80\xEF\xBD\xB1\x80z");
    // One SDL text event can hold several characters, and each that converts becomes an event of
    // its own.
    const auto events = Translate(event);
    std::vector<std::uint16_t> codes;
    for (const InputEvent& e : events) {
        EXPECT_EQ(e.kind, InputEvent::Kind::Character);
        codes.push_back(e.character);
    }
    // The two bytes of the kanji travel together as 0x8ABF, with the lead byte in the high half.
    // The emoji and the stray byte leave no code behind, and the text after them still arrives.
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x61, 0x8ABF, 0xB1, 0x7A}));
}

TEST(SdlInputTranslation, MouseWheelAndWindowEvents) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    // Window points at 2x: 801 / 2 gives 400, and 47 / 2 gives row 23 of the strip, which is -1 on
    // the screen.
    down.button.x = 801;
    down.button.y = 47;
    auto events = Translate(down);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(events[0].button, MouseButton::Right);
    EXPECT_EQ(events[0].x, 400);
    EXPECT_EQ(events[0].y, -1);  // the toolbar strip

    // The extra side buttons have no meaning in the game and give no event.
    down.button.button = SDL_BUTTON_X1;
    EXPECT_TRUE(Translate(down).empty());

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // SDL marks a wheel as flipped when the system has reversed its direction, so the sign of y
    // has to be turned back.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    events = Translate(wheel);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_LT(events[0].wheelDelta, 0);  // a flipped wheel turned "up" is a turn towards the player

    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    // Window events share one type and differ only in this field, so the same event can be reused
    // for the next check.
    window.window.event = SDL_WINDOWEVENT_CLOSE;
    events = Translate(window);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Close);
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events = Translate(window);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::FocusLost);
}

// ---------------------------------------------------------------------------
// The real window, off screen with the software renderer.

class SdlPlatformWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        platform_ = test::StartOffscreenSdl(settings_, &error);
        if (!platform_) GTEST_SKIP() << "SDL cannot start off screen: " << error;
    }

    // A display whose every pixel differs from its neighbours.
    static Surface Pattern(std::uint8_t salt) {
        Surface display(800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                std::uint8_t* pixel = display.Row(y) + x * 3;
                pixel[0] = static_cast<std::uint8_t>(x);
                pixel[1] = static_cast<std::uint8_t>(y);
                // The first two bytes repeat every 256 pixels; this one adds x / 256 (0 to 3) and
                // four times y / 256 (0 to 2), so no two pixels are equal. Pixel (300, 0) gives
                // 44, 0, 1. The salt moves the range: 0 to 11 for salt 0 and 100 to 111 for salt
                // 100, so those two patterns differ everywhere.
                pixel[2] = static_cast<std::uint8_t>(x / 256 + y / 256 * 4 + salt);
            }
        return display;
    }

    // Whether `window` shows `display` with its top row at `top`.
    static ::testing::AssertionResult ShowsAt(const Surface& window, const Surface& display,
                                              int top) {
        // Checked before any row is read, since the loop below touches rows top to top + 599.
        if (window.Width() != 800 || window.Height() < top + 600)
            return ::testing::AssertionFailure()
                   << "window " << window.Width() << " x " << window.Height();
        // Whole rows are compared by their bytes, which works because both surfaces are 800 wide
        // and so have the same stride. The first row that differs is named.
        for (int y = 0; y < 600; ++y)
            if (std::memcmp(window.Row(top + y), display.Row(y), display.Stride()) != 0)
                return ::testing::AssertionFailure() << "screen row " << y << " differs";
        return ::testing::AssertionSuccess();
    }

    CollectingDiagnostics diagnostics_;
    MemorySettingsStore settings_{diagnostics_};
    std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(SdlPlatformWindow, PresentedPixelsAppearBelowTheStripAndAtTheTopWithoutIt) {
    const Surface display = Pattern(0);
    platform_->Present(display, {0, 0, 800, 600});
    const Surface windowed = platform_->ReadWindowPixels();
    ASSERT_EQ(windowed.Height(), 624);
    EXPECT_TRUE(ShowsAt(windowed, display, 24));
    // The four corners of the strip, its first and last rows at both ends, stand for the whole of
    // it.
    for (int y : {0, 23})
        for (int x : {0, 799}) {
            const std::uint8_t* pixel = windowed.Row(y) + x * 3;
            EXPECT_EQ(pixel[0], 200) << x << "," << y;  // the flat strip, blue byte first
            EXPECT_EQ(pixel[2], 212) << x << "," << y;
        }

    // Nothing is presented again after this change or the one back, so the platform has to redraw
    // the last frame by itself, first at the top and then below the strip.
    ASSERT_TRUE(platform_->SetWindowLayout(WindowLayout::BorderlessCorner));
    const Surface borderless = platform_->ReadWindowPixels();
    ASSERT_EQ(borderless.Height(), 600);
    EXPECT_TRUE(ShowsAt(borderless, display, 0));

    ASSERT_TRUE(platform_->SetWindowLayout(WindowLayout::Windowed));
    EXPECT_TRUE(ShowsAt(platform_->ReadWindowPixels(), display, 24));
}

TEST_F(SdlPlatformWindow, PresentingAnAreaChangesOnlyThatArea) {
    // Salts 0 and 100 make every pixel of the two patterns different, so a copy that is one pixel
    // too large or too small is seen.
    const Surface first = Pattern(0);
    const Surface second = Pattern(100);
    platform_->Present(first, {0, 0, 800, 600});
    platform_->Present(second, {10, 20, 30, 40});
    // Parts outside the display are ignored.
    platform_->Present(second, {790, 590, 500, 500});

    // The expected picture is put together by hand: columns 10 to 39 of rows 20 to 59, and from
    // the second area only the 10 x 10 corner that lies on the display, come from the second
    // pattern.
    Surface expected = first;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool inArea = (x >= 10 && x < 40 && y >= 20 && y < 60) || (x >= 790 && y >= 590);
            if (inArea) std::memcpy(expected.Row(y) + x * 3, second.Row(y) + x * 3, 3);
        }
    EXPECT_TRUE(ShowsAt(platform_->ReadWindowPixels(), expected, 24));
}

}  // namespace
}  // namespace varnok

#endif  // VARNOK_HAVE_SDL
