// Built only with the SDL backend (VARNOK_HAVE_SDL comes with varnok_app).
#ifdef VARNOK_HAVE_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Diagnostics.hpp"
#include "core/Utf8Decode.hpp"
#include "platform/FontLocator.hpp"
#include "platform/sdl/BoxFont.hpp"
#include "platform/sdl/MessageBoxLayout.hpp"
#include "platform/sdl/SdlMessageBox.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "resources/SettingsStore.hpp"
#include "support/OffscreenSdl.hpp"
#include "text/FontconfigLocator.hpp"

namespace varnok {
namespace {

constexpr const char* kQuitQuestion = "ゲームを終了しますか？";
constexpr const char* kQuitCaption = "確認";
// The characters of both button labels run together: a face is chosen by the characters it covers,
// so where one label ends does not matter.
constexpr std::u32string_view kLabels = U"OKキャンセル";

// ---------------------------------------------------------------------------
// UTF-8 decoding.

TEST(BoxTextDecoding, DamagedSequencesBecomeOneReplacementEach) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    // E0 80 AF, a surrogate and a value above U+10FFFF are each swallowed whole as one U+FFFD,
    // while C0 AF gives two, one per byte. A cut-off sequence must not eat what follows: E3 82 61
    // gives U+FFFD and then "a". That literal is split because "\x82a" would be read as one longer
    // hex escape.
    const Case cases[] = {
        {"ascii and kana", "a\xE3\x82\xB2z", U"aゲz"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"overlong slash", "\xC0\xAF!", U"\uFFFD\uFFFD!"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80x", U"\uFFFDx"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"cut off before a character",
         "\xE3\x82"
         "a",
         U"\uFFFDa"},
        {"cut off at the end", "\xE3", U"\uFFFD"},
        {"stray continuation", "\x80\xBF", U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.what;
}

// ---------------------------------------------------------------------------
// Wrapping and layout, with every character ten pixels wide.

double TenPixels(char32_t) {
    // A fixed width lets the expected line breaks be counted by hand, without depending on an
    // installed font.
    return 10;
}

TEST(BoxTextWrapping, BreaksJapaneseAnywhereAndLatinAtSpaces) {
    struct Case {
        const char* what;
        std::u32string text;
        std::vector<std::u32string> expected;
    };
    // The width of 50 holds five characters. In "あいうえお。" the full stop would be the sixth and
    // start a line, so お moves down with it; in "あいうえ「お」" the bracket would be the fifth and end a
    // line, so the first line stops at four. "\r\n" counts as one break, not two.
    const Case cases[] = {
        {"kana at the width", U"あいうえおかき", {U"あいうえお", U"かき"}},
        {"words at spaces", U"hello world again", {U"hello", U"world", U"again"}},
        {"a word wider than a line", U"abcdefghijkl", {U"abcde", U"fghij", U"kl"}},
        {"no full stop at a line start", U"あいうえお。", {U"あいうえ", U"お。"}},
        {"no opening bracket at a line end", U"あいうえ「お」", {U"あいうえ", U"「お」"}},
        {"line breaks of every kind", U"a\nb\r\nc\rd", {U"a", U"b", U"c", U"d"}},
        {"empty lines kept", U"\n\nx", {U"", U"", U"x"}},
        {"control characters dropped",
         U"a\x01\x7F"
         U"b",
         {U"ab"}},
        {"spaces at a break dropped", U"abc      def", {U"abc", U"def"}},
        {"nothing", U"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, 50, TenPixels), c.expected) << c.what;
}

TEST(MessageBoxLayoutTest, ButtonsSitSideBySideBelowTheText) {
    const MessageBoxLayout layout =
        LayOutMessageBox(U"ゲームを終了しますか？", U"確認", {U"OK", U"キャンセル"}, TenPixels);
    // The question has 11 characters, 110 pixels at this width, and has to stay on one line.
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.buttons.size(), 2u);
    const Rect& panel = layout.panel;
    const Rect &ok = layout.buttons[0], &cancel = layout.buttons[1];
    // Equal margins on a screen 800 wide. The sum comes out exact only for an even panel width; an
    // odd one would miss by a pixel.
    EXPECT_EQ(panel.x * 2 + panel.width, 800);  // centred
    EXPECT_LT(ok.x + ok.width, cancel.x);
    EXPECT_EQ(ok.y, cancel.y);
    EXPECT_GE(ok.y, layout.textArea.y + layout.textArea.height);
    EXPECT_GE(ok.x, panel.x);
    EXPECT_LE(cancel.x + cancel.width, panel.x + panel.width);
    EXPECT_LE(cancel.y + cancel.height, panel.y + panel.height);
}

TEST(MessageBoxLayoutTest, TextTooLongForTheScreenIsCutWithAnEllipsis) {
    // At ten pixels a character the text is 20000 pixels long and the caption 2000, far more than
    // one line of an 800-pixel screen can hold.
    const std::u32string text(2000, U'あ');
    const std::u32string caption(200, U'確');
    const MessageBoxLayout layout = LayOutMessageBox(text, caption, {U"OK"}, TenPixels);
    const Rect& panel = layout.panel;
    EXPECT_GE(panel.x, 0);
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.x + panel.width, 800);
    EXPECT_LE(panel.y + panel.height, 600);
    // back() on an empty vector is undefined, so the lines are checked before they are read.
    ASSERT_FALSE(layout.lines.empty());
    EXPECT_EQ(layout.lines.back().back(), U'…');
    // The ellipsis counts towards the width: the cut has to make room for it instead of adding it
    // to a line that is already full.
    EXPECT_LE(layout.lines.back().size() * 10, static_cast<std::size_t>(layout.textArea.width));
    EXPECT_EQ(layout.caption.back(), U'…');
    EXPECT_LE(layout.caption.size() * 10, static_cast<std::size_t>(layout.captionArea.width));
}

// ---------------------------------------------------------------------------
// The face, through fontconfig.

TEST(BoxFontLookup, FindsAFaceWithTheGamesTexts) {
    FontconfigLocator fonts;
    std::string error;
    const std::unique_ptr<BoxFont> font = BoxFont::Find(
        fonts, U"ゲームを終了しますか？確認ゲームデータを読み込めません。Error!", kLabels, &error);
    ASSERT_TRUE(font) << error;
    // The chosen file is printed on failure, since the face depends on the fonts installed on the
    // machine.
    EXPECT_TRUE(font->Covers(U"ゲームを終了しますか？")) << font->FilePath();
    EXPECT_TRUE(font->Covers(U"キャンセル")) << font->FilePath();
    EXPECT_TRUE(font->Covers(U"ゲームデータを読み込めません。")) << font->FilePath();
    EXPECT_FALSE(font->FamilyName().empty());
}

TEST(BoxFontLookup, TextNoFaceHasStillGetsAFaceForTheLabels) {
    // A private-use character of plane 16: no packaged font draws it.
    const std::u32string unknown = U"\U0010FFFD";
    FontconfigLocator fonts;
    std::string error;
    // No face can satisfy the text and the labels together, so this passes only if Find settles
    // for the labels. The buttons then stay readable even when the message is not.
    const std::unique_ptr<BoxFont> font = BoxFont::Find(fonts, unknown, kLabels, &error);
    ASSERT_TRUE(font) << error;
    EXPECT_FALSE(font->Covers(unknown));
    EXPECT_TRUE(font->Covers(kLabels));
}

TEST(BoxFontLookup, RendersInkOnlyWhereThereAreGlyphs) {
    FontconfigLocator fonts;
    std::string error;
    const std::unique_ptr<BoxFont> font = BoxFont::Find(fonts, U"終了", kLabels, &error);
    ASSERT_TRUE(font) << error;
    // Counts pixels more than half covered, so faint antialiased edges do not pass as ink.
    const auto inkOf = [](const CoverageImage& image) {
        return std::count_if(image.coverage.begin(), image.coverage.end(),
                             [](std::uint8_t c) { return c > 128; });
    };
    const CoverageImage text = font->Render(U"終了", 16);
    // Two full-width characters at 16 pixels need at least 2 * 16 = 32 columns and 16 rows.
    EXPECT_GE(text.width, 32);
    EXPECT_GE(text.height, 16);
    // One byte per pixel and no padding at the row ends; inkOf relies on this when it walks the
    // whole vector.
    EXPECT_EQ(text.coverage.size(), static_cast<std::size_t>(text.width) * text.height);
    const CoverageImage twice = font->Render(U"終了", 32);
    EXPECT_GT(inkOf(text), 20);
    EXPECT_GT(inkOf(twice), 3 * inkOf(text));  // four times the area, give or take hinting

    EXPECT_EQ(inkOf(font->Render(U"   ", 16)), 0);
    // Sizes that cannot be drawn give an empty image. NaN needs its own case because every ordered
    // comparison with it is false, so a test such as size <= 0 lets it through.
    for (const double unusable : {0.0, -3.0, 1e9, std::nan("")})
        EXPECT_TRUE(font->Render(U"終了", unusable).coverage.empty()) << unusable;
}

// A locator with set answers, for what the box font does with them.
class FixedFontLocator final : public FontLocator {
  public:
    std::optional<std::vector<FontFile>> JapaneseSansFaces(std::u32string_view text,
                                                           std::string* error) override {
        // The view may point at a temporary of the caller, so the characters are copied into a
        // string of their own.
        asked.emplace_back(text);
        // An unset list stands for a lookup that failed as a whole; the message is written only
        // when the caller passed somewhere to put it.
        if (!faces && error) *error = "no font database";
        return faces;
    }
    // Has no answer, so any face a test gets through this locator must come from `faces`.
    std::optional<FontFile> JapaneseGothicFace(std::u32string_view) override {
        return std::nullopt;
    }

    // Unset means that the lookup failed; a set list may still name files that do not open. The
    // two take different paths through Find.
    std::optional<std::vector<FontFile>> faces;
    // Every query in order, so that tests can check how often Find asked and for which characters.
    std::vector<std::u32string> asked;
};

TEST(BoxFontLookup, TakesTheFirstFaceThatOpens) {
    FontconfigLocator system;
    // One face in the list must really open, so it is borrowed from the system's own fonts.
    const auto found = system.JapaneseSansFaces(kLabels, nullptr);
    ASSERT_TRUE(found && !found->empty()) << "no Japanese font installed";
    FixedFontLocator fonts;
    // The first file does not exist, so Find has to step past it to the second instead of giving
    // up.
    fonts.faces = {{FontFile{"/nonexistent/font.ttf", 0}, found->front()}};
    std::string error;
    const std::unique_ptr<BoxFont> font = BoxFont::Find(fonts, U"終了", kLabels, &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->FilePath(), found->front().path);
    // The whole text is asked for first, with the labels.
    ASSERT_EQ(fonts.asked.size(), 1u);
    // The text comes first and the labels follow with nothing between them. The second,
    // labels-only query is not made once a face has opened.
    EXPECT_EQ(fonts.asked[0], U"終了" + std::u32string(kLabels));
}

TEST(BoxFontLookup, ReportsWhyNoFaceLoads) {
    FixedFontLocator fonts;
    std::string error;
    // With no list at all, one query is enough: the locator's message comes back unchanged and the
    // labels are not tried alone.
    EXPECT_FALSE(BoxFont::Find(fonts, U"終了", kLabels, &error));
    EXPECT_EQ(error, "no font database");
    EXPECT_EQ(fonts.asked.size(), 1u);

    // Faces that do not open: the labels alone are tried before giving up.
    fonts.faces = {{FontFile{"/nonexistent/font.ttf", 0}}};
    // Both records are cleared so that the checks below see only what the second Find leaves
    // behind.
    fonts.asked.clear();
    error.clear();
    EXPECT_FALSE(BoxFont::Find(fonts, U"終了", kLabels, &error));
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(fonts.asked.size(), 2u);
    EXPECT_EQ(fonts.asked[1], kLabels);
}

// ---------------------------------------------------------------------------
// The box in a real window, off screen with the software renderer.

class SdlMessageBoxWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        platform_ = test::StartOffscreenSdl(settings_, &error);
        // A skip in SetUp also keeps the test body from running, so the tests may use platform_
        // without checking it again.
        if (!platform_) GTEST_SKIP() << "SDL cannot start off screen: " << error;
        font_ = BoxFont::Find(platform_->Fonts(), U"ゲームを終了しますか？確認", kLabels, &error);
        ASSERT_TRUE(font_) << error;
        // Starting the window can leave events of its own in the queue; the boxes should see only
        // what a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped it.
    // The ASSERT leaves only this function: the calling test goes on, marked as failed.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        // SDL_Event is a union; zeroing it first keeps the fields not set here from holding
        // leftovers.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }

    static SDL_Event Mouse(Uint32 type, Point at) {
        SDL_Event event{};
        event.type = type;
        // Motion and button events lay out their coordinates differently inside the union, so the
        // point has to go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = at.x;
            event.motion.y = at.y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = at.x;
            event.button.y = at.y;
        }
        return event;
    }

    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // Needs a point in window coordinates, such as ButtonCentreInWindow returns, worked out for
    // the window's present size.
    void Click(Point at) {
        Push(Mouse(SDL_MOUSEMOTION, at));
        Push(Mouse(SDL_MOUSEBUTTONDOWN, at));
        Push(Mouse(SDL_MOUSEBUTTONUP, at));
    }

    Surface DrawBox(SdlMessageBox& box) {
        box.Draw();
        int width = 0, height = 0;
        // The size is asked for after drawing and in output pixels, so a window resized by the
        // test is read back whole.
        SDL_GetRendererOutputSize(platform_->Renderer(), &width, &height);
        Surface pixels(width, height);
        // Blue comes first, three bytes a pixel, written straight into the surface with its own
        // stride. A failed read gives an empty surface, which the size checks of the callers
        // catch.
        const int status =
            SDL_RenderReadPixels(platform_->Renderer(), nullptr, SDL_PIXELFORMAT_BGR24,
                                 pixels.Bytes().data(), static_cast<int>(pixels.Stride()));
        if (status != 0) return {};
        return pixels;
    }

    // Pixels inside `area` whose every channel passes `test`.
    template <typename Test>
    static int CountPixels(const Surface& pixels, Rect area, Test test) {
        int count = 0;
        // The area is clipped to the picture, so one that hangs over an edge is counted in part
        // and one wholly outside gives 0.
        for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, pixels.Height()); ++y)
            for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, pixels.Width());
                 ++x) {
                const std::uint8_t* p = pixels.Row(y) + x * 3;
                if (test(p[0]) && test(p[1]) && test(p[2])) ++count;
            }
        return count;
    }
    static int DarkInk(const Surface& pixels, Rect area) {
        return CountPixels(pixels, area, [](std::uint8_t c) { return c < 100; });
    }

    // The order of these members matters: settings_ is built from diagnostics_ and the platform is
    // started with settings_. They are destroyed in reverse, the font and the platform before the
    // settings.
    CollectingDiagnostics diagnostics_;
    MemorySettingsStore settings_{diagnostics_};
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<BoxFont> font_;
};

TEST_F(SdlMessageBoxWindow, ConfirmIsAnsweredByKeysClicksAndClosing) {
    // Where the buttons of the box Confirm shows are: the same face gives
    // the same layout.
    const SdlMessageBox sample(*platform_, *font_, MessageBoxKind::Question, kQuitQuestion,
                               kQuitCaption);
    const Point ok = sample.ButtonCentreInWindow(SdlMessageBox::kOkButton);
    const Point cancel = sample.ButtonCentreInWindow(SdlMessageBox::kCancelButton);

    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool expected;
    };
    // Events that should do nothing are followed by a key with a telling answer: a held Return
    // taken by mistake would give true where Escape gives false, and a lone release on キャンセル would
    // give false where Return gives true.
    const Case cases[] = {
        {"Return", {Key(SDLK_RETURN)}, true},
        {"keypad Enter", {Key(SDLK_KP_ENTER)}, true},
        {"Escape", {Key(SDLK_ESCAPE)}, false},
        {"other keys and a held Return do nothing",
         {Key(SDLK_a), Key(SDLK_SPACE), Key(SDLK_RETURN, true), Key(SDLK_ESCAPE)},
         false},
        {"closing the window", {WindowEvent(SDL_WINDOWEVENT_CLOSE)}, false},
        {"a quit request", {SDL_Event{SDL_QUIT}}, false},
        {"click on キャンセル",
         {Mouse(SDL_MOUSEMOTION, cancel), Mouse(SDL_MOUSEBUTTONDOWN, cancel),
          Mouse(SDL_MOUSEBUTTONUP, cancel)},
         false},
        {"click on OK",
         {Mouse(SDL_MOUSEMOTION, ok), Mouse(SDL_MOUSEBUTTONDOWN, ok), Mouse(SDL_MOUSEBUTTONUP, ok)},
         true},
        {"a release without a press does nothing",
         {Mouse(SDL_MOUSEBUTTONUP, cancel), Key(SDLK_RETURN)},
         true},
        {"pressed on OK, released on キャンセル: nothing",
         {Mouse(SDL_MOUSEBUTTONDOWN, ok), Mouse(SDL_MOUSEBUTTONUP, cancel), Key(SDLK_ESCAPE)},
         false},
        {"a click outside the buttons does nothing",
         {Mouse(SDL_MOUSEBUTTONDOWN, {5, 5}), Mouse(SDL_MOUSEBUTTONUP, {5, 5}), Key(SDLK_RETURN)},
         true},
    };
    for (const Case& c : cases) {
        // A box that answered early leaves the closing key of its case unread; left in the queue,
        // it would answer the next box.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const SDL_Event& event : c.events)
            Push(event);
        // The opposite answer after the case's events, so that a box that
        // ignored them still ends, with the wrong answer.
        Push(Key(c.expected ? SDLK_ESCAPE : SDLK_RETURN));
        EXPECT_EQ(platform_->Confirm(kQuitQuestion, kQuitCaption), c.expected) << c.what;
    }
}

TEST_F(SdlMessageBoxWindow, EscapeClosesAnErrorBoxToo) {
    SdlMessageBox box(*platform_, *font_, MessageBoxKind::Error, "ゲームデータを読み込めません。",
                      "Error!");
    EXPECT_LT(box.ButtonCentreInWindow(SdlMessageBox::kCancelButton).x, 0);  // one button only
    Push(Key(SDLK_ESCAPE));
    // Ends a box that ignored Escape, so the test cannot wait for ever.
    Push(Key(SDLK_RETURN));
    EXPECT_FALSE(box.Run());
}

TEST_F(SdlMessageBoxWindow, AHiddenWindowIsShownForTheBox) {
    SDL_HideWindow(platform_->Window());
    // Hiding the window can queue window events, which are cleared so that the box starts with
    // Return alone.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Push(Key(SDLK_RETURN));
    EXPECT_TRUE(platform_->Confirm(kQuitQuestion, kQuitCaption));
    // The flag is read after Confirm has returned: the window has to stay visible once the box is
    // gone.
    EXPECT_TRUE(SDL_GetWindowFlags(platform_->Window()) & SDL_WINDOW_SHOWN);
}

TEST_F(SdlMessageBoxWindow, WindowEventsGoBackToTheGameAndInputDoesNot) {
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // Text typed while the box is open belongs to the box; if it were passed on, the game would
    // act on it later.
    std::strcpy(typed.text.text, "x");
    Push(typed);
    Push(Key(SDLK_RETURN));
    ASSERT_TRUE(platform_->Confirm(kQuitQuestion, kQuitCaption));

    std::vector<InputEvent::Kind> kinds;
    InputEvent event;
    // Read only after Confirm has ended, when the events it set aside come out. The typed text and
    // the Return must be missing from them.
    while (platform_->PollEvent(event))
        kinds.push_back(event.kind);
    EXPECT_EQ(kinds, std::vector<InputEvent::Kind>{InputEvent::Kind::FocusLost});
}

TEST_F(SdlMessageBoxWindow, PanelShowsItsTextOverTheDimmedFrame) {
    Surface display(800, 600);
    display.Fill(200, 200, 200);
    platform_->Present(display, {0, 0, 800, 600});

    SdlMessageBox question(*platform_, *font_, MessageBoxKind::Question, kQuitQuestion,
                           kQuitCaption);
    const Surface shown = DrawBox(question);
    // The 24-row strip plus the 600 rows of the screen.
    ASSERT_EQ(shown.Height(), 624);
    const Rect panel = question.PanelInOutput();
    ASSERT_GT(panel.width, 0);

    // Outside the panel the frame is dimmed to about half.
    const std::uint8_t* corner = shown.Row(24 + 5) + 5 * 3;
    EXPECT_NEAR(corner[0], 100, 8);
    EXPECT_NEAR(corner[2], 100, 8);

    // Against a box without text: the same labels, so the difference is the
    // question's ink. The caption is the only light ink in the title bar.
    SdlMessageBox blank(*platform_, *font_, MessageBoxKind::Question, "", "");
    const Surface blankShown = DrawBox(blank);
    const Rect blankPanel = blank.PanelInOutput();
    // Two pixels are left off on each side so that the edge of the panel does not count as ink.
    const int textInk =
        DarkInk(shown, {panel.x + 2, panel.y + 2, panel.width - 4, panel.height - 4});
    // Measured inside its own panel, since a box without text may be laid out at another size.
    const int labelInk = DarkInk(blankShown, {blankPanel.x + 2, blankPanel.y + 2,
                                              blankPanel.width - 4, blankPanel.height - 4});
    EXPECT_GT(labelInk, 20);
    EXPECT_GT(textInk, labelInk + 150);
    const auto light = [](std::uint8_t c) { return c > 200; };
    // The top 24 rows inside the edge, where the caption is drawn.
    const auto titleBar = [](const Rect& r) { return Rect{r.x + 2, r.y + 2, r.width - 4, 24}; };
    EXPECT_GT(CountPixels(shown, titleBar(panel), light), 30);
    EXPECT_EQ(CountPixels(blankShown, titleBar(blankPanel), light), 0);
}

TEST_F(SdlMessageBoxWindow, ErrorBeforeAnyFrameShowsOverBlackAndScalesWithTheWindow) {
    SdlMessageBox box(*platform_, *font_, MessageBoxKind::Error, "ゲームデータを読み込めません。",
                      "Error!");
    const Surface small = DrawBox(box);
    const Rect smallPanel = box.PanelInOutput();
    const std::uint8_t* corner = small.Row(24 + 5) + 5 * 3;
    // Nothing has been presented yet, so there is no frame to dim and all three channels must be
    // 0.
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);

    // Exactly twice 800 x 624, so the panel must double to the pixel, with no rounding.
    SDL_SetWindowSize(platform_->Window(), 1600, 1248);
    const Surface large = DrawBox(box);
    // Without a real resize there is nothing to compare, and the output width tells whether it
    // happened.
    if (large.Width() != 1600) GTEST_SKIP() << "this video driver does not resize windows";
    const Rect largePanel = box.PanelInOutput();
    EXPECT_EQ(largePanel.width, 2 * smallPanel.width);
    EXPECT_EQ(largePanel.height, 2 * smallPanel.height);
    const auto inside = [](const Rect& r) {
        // Twice the inset of two pixels used at normal size, so the edge stays out of the count at
        // scale 2 as well.
        return Rect{r.x + 4, r.y + 4, r.width - 8, r.height - 8};
    };
    const int smallInk = DarkInk(small, inside(smallPanel));
    const int largeInk = DarkInk(large, inside(largePanel));
    EXPECT_GT(smallInk, 100);
    // Doubling both sides gives about four times the ink; asking for three allows for glyphs being
    // drawn afresh at the new size.
    EXPECT_GT(largeInk, 3 * smallInk);  // the text grows with the panel

    // The mouse maps through the larger view: its OK button is where it is.
    const Point ok = box.ButtonCentreInWindow(SdlMessageBox::kOkButton);
    Click(ok);
    // If the click misses, Escape ends the box with false and the last check fails.
    Push(Key(SDLK_ESCAPE));
    EXPECT_TRUE(box.Run());
}

}  // namespace
}  // namespace varnok

#endif  // VARNOK_HAVE_SDL
