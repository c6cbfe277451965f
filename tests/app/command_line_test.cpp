#include <gtest/gtest.h>

#include "app/CommandLine.hpp"
#include "platform/headless/InputScript.hpp"

namespace varnok {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto options = ParseCommandLine(
        {"game", "--headless", "--run-ms", "1000", "--input", "in.txt", "--screenshot", "s.png",
         "--dump-state", "s.json", "--save-dir", "saves", "--window-scale", "2", "--fullscreen"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->gameFolder, "game");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(*options->runMs, 1000u);
    EXPECT_EQ(*options->inputFile, "in.txt");
    EXPECT_EQ(*options->stateDumpFile, "s.json");
    EXPECT_EQ(options->windowScale, 2);
    EXPECT_TRUE(options->fullScreen);
    EXPECT_FALSE(options->autoplay);
    EXPECT_FALSE(options->developer);
    options = ParseCommandLine({"game", "--developer", "--headless"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->developer);

    options = ParseCommandLine({"--headless", "--autoplay", "--autoplay-seed", "0"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->autoplaySeed, 0u);
}

TEST(CommandLine, RejectsMistakes) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--run-ms"},
                                               {"--run-ms", "soon"},
                                               {"--window-scale", "0"},
                                               {"--bogus"},
                                               {"a", "b"},
                                               {"--autoplay-seed", "1"},
                                               {"--autoplay", "--autoplay-seed", "-1"},
                                               {"--autoplay", "--input", "in.txt"}}) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(InputScript, ReadsEveryEventKind) {
    std::vector<TimedInput> inputs;
    std::string error;
    ASSERT_TRUE(
        ParseInputScript("# a comment\n100 click 10 20\n\n200 rclick 1 2\n250 mclick 3 4\n"
                         "300 move 5 6\n400 wheel -120\n500 key ctrl down\n"
                         "600 char あ\n650 char space\n700 close\n",
                         inputs, error))
        << error;
    ASSERT_EQ(inputs.size(), 12u);  // clicks are a press and a release
    EXPECT_EQ(inputs[0].atMs, 100u);
    EXPECT_EQ(inputs[0].event.kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(inputs[1].event.kind, InputEvent::Kind::MouseUp);
    EXPECT_EQ(inputs[2].event.button, MouseButton::Right);
    EXPECT_EQ(inputs[4].event.button, MouseButton::Middle);
    EXPECT_EQ(inputs[6].event.kind, InputEvent::Kind::MouseMove);
    EXPECT_EQ(inputs[7].event.wheelDelta, -120);
    EXPECT_EQ(inputs[8].event.key, Key::Control);
    EXPECT_EQ(inputs[9].event.character, 0x82A0);
    EXPECT_EQ(inputs[10].event.character, ' ');
    EXPECT_EQ(inputs[11].event.kind, InputEvent::Kind::Close);
}

TEST(InputScript, NamesTheBadLine) {
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {{"10 click 1\n", "line 1"},
                 {"10 click 1 2\nsoon close\n", "line 2"},
                 {"5 key hyper down\n", "hyper"},
                 {"5 jump\n", "jump"},
                 {"5 char ab\n", "line 1"}};
    for (const auto& c : cases) {
        std::vector<TimedInput> inputs;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, inputs, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace varnok
