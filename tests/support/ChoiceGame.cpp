/*
 * Builds a headless game whose archive holds generated pictures, so that choice screens can be
 * driven by mouse and checked by pixel colour. The constructor writes the game folder and creates
 * the engine but does not start it; the caller does that through game() before using the mouse and
 * waiting helpers. Those helpers advance the virtual clock through TestGame, and a pixel read
 * afterwards sees the result.
 */
#include "support/ChoiceGame.hpp"

#include "text/TextFixture.hpp"

namespace varnok::test {

namespace {

// The colour is in blue, green, red order. The top half takes it and the bottom half is white, so
// a height of 100 gives rows 0 to 49 coloured and 50 to 99 white.
Surface Button(int width, int height, const std::uint8_t (&colour)[3]) {
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.Row(y) + x * 3;
            if (y < height / 2) {
                p[0] = colour[0], p[1] = colour[1], p[2] = colour[2];
            } else {
                p[0] = p[1] = p[2] = 255;
            }
        }
    return picture;
}

}  // namespace

ChoiceGame::ChoiceGame(const std::string& main, const std::string& map, const std::string& title) {
    std::string config = TextWindowConfig();
    // The line goes in before the first "END"; without one, find gives npos and insert throws.
    config.insert(config.find("END"), "FONT_SIZE:20\n");
    game_ = std::make_unique<TestGame>(
        std::initializer_list<std::pair<std::string, std::string>>{
            {"main", main}, {"STITLE", title}, {"map", map.empty() ? ";\n" : map}},
        config);
    // The parts sheet: a red square at (100, 100) .. (199, 199), else black.
    Surface sheet(800, 600);
    sheet.Fill(0, 0, 0);
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 200; ++x) {
            std::uint8_t* p = sheet.Row(y) + x * 3;
            p[0] = 0x05, p[1] = 0x0A, p[2] = 0xF3;
        }
    WriteMediaArchive(game_->folder / "vk_gra.vnk",
                      {{"A_BG", LiteralPackedPicture(SolidPicture(800, 600, 90, 90, 90))},
                       {"P_MAP", LiteralPackedPicture(sheet)},
                       {"sys_sw", LiteralPackedPicture(Button(500, 100, kButtonBlue))},
                       {"sys_sw2", LiteralPackedPicture(Button(500, 100, kButtonRed))},
                       {"sys_sw_m1", LiteralPackedPicture(Button(300, 60, {20, 200, 20}))},
                       {"sys_sw_m1om", LiteralPackedPicture(Button(300, 60, {20, 200, 200}))}});
}

void ChoiceGame::Move(int x, int y) {
    game_->SendMouse(InputEvent::Kind::MouseMove, x, y);
}

void ChoiceGame::Click(int x, int y, MouseButton button) {
    game_->SendMouse(InputEvent::Kind::MouseDown, x, y, button);
}

// Looks before each 20 ms step, so choices already shown cost no time, and a limit of 50 runs at
// most three steps, 60 ms in all.
bool ChoiceGame::RunUntilShown(std::uint64_t ms) {
    for (std::uint64_t waited = 0; waited < ms && !engine().choices.Shown(); waited += 20)
        game_->RunFor(20);
    return engine().choices.Shown();
}

const std::uint8_t* ChoiceGame::Pixel(int x, int y) {
    return engine().display.Visible().Row(y) + x * 3;
}

}  // namespace varnok::test
