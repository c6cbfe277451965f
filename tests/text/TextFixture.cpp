/*
 * Builds the game that the text tests play: a configuration, one script named "main" and an
 * archive of pictures painted here, so that tests can compare exact pixel values. The constructor
 * creates the game first, because the archive is written into that game's own folder. Playing
 * begins only when a test calls Start.
 */
#include "text/TextFixture.hpp"

#include <algorithm>

#include "core/ShiftJis.hpp"

namespace varnok::test {

std::string TextWindowConfig() {
    return "TITLE:テスト\nMAKER_REG:Software\\Test\nGAME_ID:test\nDEFAULT_NAME:太郎\n"
           "DEFAULT_NAME2:山田\nFONT_NAME:ＭＳ ゴシック\n"
           "TXW_OFS_X:0\nTXW_OFS_Y:440\nTXW_SIZE_X:800\nTXW_SIZE_Y:160\n"
           "TX_OFS_X:40\nTX_OFS_Y:20\nTX_PITCH_X:11\nTX_PITCH_Y:30\nMOJI_MAX_X:10\nMOJI_MAX_Y:5\n"
           "TX2_OFS_X:60\nTX2_OFS_Y:40\nTX2_PITCH_X:11\nTX2_PITCH_Y:30\nMOJI_MAX2_X:60\n"
           "MOJI_MAX2_Y:16\nNP_OFS_X:20\nNP_OFS_Y:410\nNP_SZ_X:160\nNP_SZ_Y:30\n"
           "CLICK_WAIT_OFS_X:760\nCLICK_WAIT_OFS_Y:560\nCLICK_WAIT_SIZE_X:24\n"
           "CLICK_WAIT_SIZE_Y:24\nCLICK_WAIT_PAT:4\nCLICK_WAIT_TIMING:1\n"
           "NAME:1,ハル,G80\nEND\n";
}

TextGame::TextGame(const std::string& script, const std::string& config) {
    game_ = std::make_unique<TestGame>(
        std::initializer_list<std::pair<std::string, std::string>>{{"main", script}}, config);
    // The upper 160 rows hold the colour in blue, green, red order; the lower 160 hold the opacity
    // of the same pixels, here 128 throughout.
    Surface window(800, 320);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 800; ++x) {
            std::uint8_t* p = window.Row(y) + x * 3;
            if (y < 160) {
                p[0] = 120, p[1] = 40, p[2] = 20;
            } else {
                p[0] = p[1] = p[2] = 128;
            }
        }
    Surface icon(96, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 96; ++x) {
            std::uint8_t* p = icon.Row(y) + x * 3;
            // Columns 0 to 23 are frame 0, 24 to 47 frame 1 and so on, giving greys of 50, 110,
            // 170 and 230.
            const int frame = x / 24;
            p[0] = p[1] = p[2] = y < 24 ? static_cast<std::uint8_t>(60 * frame + 50) : 255;
        }
    // The area the tint settings recolour: the window's left half.
    Surface tintArea(800, 320);
    // Only the mask half is filled, 400 of the 800 pixels in each row.
    for (int y = 160; y < 320; ++y)
        std::fill_n(tintArea.Row(y), 400 * 3, 255);
    WriteMediaArchive(game_->folder / "vk_gra.vnk",
                      {{"A_BG", LiteralPackedPicture(SolidPicture(800, 600, 90, 90, 90))},
                       {"sys_tw", LiteralPackedPicture(window)},
                       {"sys_tw1", LiteralPackedPicture(tintArea)},
                       {"sys_clickw", LiteralPackedPicture(icon)}});
}

std::string TextGame::Row(int row) {
    return sjis::ToUtf8(engine().state.page.RowCharacters(row));
}

}  // namespace varnok::test
