// Built only with the SDL backend (VARNOK_HAVE_SDL comes with varnok_app).
#ifdef VARNOK_HAVE_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlController.hpp"

namespace varnok {
namespace {

// Puts one button change through a fresh queue and drains it, so the result holds just what
// TranslateControllerButton queued, in order; an empty vector means the change gave no event.
std::vector<InputEvent> Events(int button, bool pressed) {
    InputQueue queue;
    TranslateControllerButton(button, pressed, queue);
    std::vector<InputEvent> events;
    InputEvent event;
    while (queue.Pop(event))
        events.push_back(event);
    return events;
}

TEST(Controller, ButtonsActAsTheKeysOfTheirCommands) {
    struct Case {
        int button;
        InputEvent::Kind kind;
        Key key;
        std::uint16_t character;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, InputEvent::Kind::Character, Key::None, 13},
        {SDL_CONTROLLER_BUTTON_B, InputEvent::Kind::Character, Key::None, 'x'},
        {SDL_CONTROLLER_BUTTON_X, InputEvent::Kind::Character, Key::None, 8},
        {SDL_CONTROLLER_BUTTON_Y, InputEvent::Kind::Character, Key::None, ' '},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputEvent::Kind::KeyDown, Key::Control, 0},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, InputEvent::Kind::KeyDown, Key::Up, 0},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputEvent::Kind::KeyDown, Key::Down, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const auto events = Events(c.button, true);
        // events[0] is read next, so a wrong count has to end the test here.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, c.kind);
        EXPECT_EQ(events[0].key, c.key);
        EXPECT_EQ(events[0].character, c.character);
    }
    // Skip lasts while the shoulder button is held.
    const auto released = Events(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].kind, InputEvent::Kind::KeyUp);
    // A acts as a typed character, which has no release, so letting it go queues nothing; the
    // guide button gives nothing even when pressed.
    EXPECT_TRUE(Events(SDL_CONTROLLER_BUTTON_A, false).empty());
    EXPECT_TRUE(Events(SDL_CONTROLLER_BUTTON_GUIDE, true).empty());
}

TEST(Controller, TheStickCountsOncePerPushWithHysteresis) {
    struct Case {
        int previous, value, direction;
    };
    // The old direction decides near the threshold: 10000 stays 0 from rest but stays 1 once
    // pushed, and 5000 lets go. A jump from -1 to 20000 gives 0, not 1, so a full reversal passes
    // through the centre.
    for (const Case c :
         {Case{0, 10000, 0}, Case{0, 20000, 1}, Case{0, -20000, -1}, Case{1, 10000, 1},
          Case{1, 5000, 0}, Case{-1, -9000, -1}, Case{-1, 20000, 0}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StickDirection(c.previous, c.value), c.direction);
    }
}

}  // namespace
}  // namespace varnok

#endif
