/*
 * Keeps three copies of the screen's band: as it was, darkened with the question, and a work copy
 * with the answers. Show has to come first, since ShowAnswer starts from the question copy and
 * Restore puts back the saved one. Present copies the work band to the screen surface and then to
 * the display.
 */
#include "text/QuestionBand.hpp"

#include <algorithm>

#include "graphics/Display.hpp"
#include "graphics/Scene.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kYellow = 0x00FFFF;
constexpr int kTextSize = 24;
// "はい" and "いいえ" in Shift-JIS.
constexpr std::string_view kYes = "\x82\xcd\x82\xa2";
constexpr std::string_view kNo = "\x82\xa2\x82\xa2\x82\xa6";

}  // namespace

void QuestionBand::Darken(Surface& band) {
    const int height = band.Height();
    for (int y = 0; y < height; ++y) {
        const int fromEdge = std::min(y, height - 1 - y);
        // Rows 0, 15 and 16 from an edge get factors 255, 75 and 63.
        const int factor = fromEdge < 16 ? 255 - 12 * fromEdge : 63;
        std::uint8_t* row = band.Row(y);
        for (std::size_t i = 0; i < band.Stride(); ++i)
            row[i] = static_cast<std::uint8_t>(row[i] * factor / 256);
    }
}

void QuestionBand::Show(std::string_view question) {
    CopyRect(scene_.screen, 0, kTop, saved_, 0, 0, 800, kHeight);
    question_.CopyFrom(saved_);
    Darken(question_);
    const int width = text_.PlainTextWidth(question, kTextSize);
    text_.DrawPlainText(question_, (800 - width) / 2, 12, question, kTextSize, kWhite);
    ShowAnswer(false);
}

void QuestionBand::ShowAnswer(bool yes) {
    // Starting from the copy without answers keeps the earlier colours from lying under the new
    // ones.
    work_.CopyFrom(question_);
    text_.DrawPlainText(work_, 300, 44, kYes, kTextSize, yes ? kYellow : kGrey);
    text_.DrawPlainText(work_, 390, 44, kNo, kTextSize, yes ? kGrey : kYellow);
    Present();
}

void QuestionBand::Present() {
    CopyRect(work_, 0, 0, scene_.screen, 0, kTop, 800, kHeight);
    display_.ShowArea(scene_.screen, {0, kTop, 800, kHeight});
}

void QuestionBand::Restore() {
    work_.CopyFrom(saved_);
    Present();
}

}  // namespace varnok
