/*
 * Checks in-process which command lines ask for a window, and that failing to start another
 * program returns a reason to the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowProgram.hpp"

namespace varnok {
namespace {

struct WindowCase {
    std::vector<std::string> args;
    bool window;
};

TEST(WindowProgram, OnlyAGameToPlayInAWindowLeavesTheHeadlessProgram) {
    const WindowCase cases[] = {
        {{"game"}, true},
        {{}, true},  // the current folder's game
        {{"game", "--window-scale", "2", "--developer"}, true},
        {{"--headless", "game", "--run-ms", "10"}, false},
        {{"game", "--headless"}, false},
        {{"--help"}, false},
        // Refused here, with the usage, as before.
        {{"--no-such-option"}, false},
        {{"game", "--run-ms", "soon"}, false},
    };
    for (const auto& c : cases) {
        // Joins the arguments so that a failure shows which case it was.
        std::string shown;
        for (const auto& arg : c.args)
            shown += arg + " ";
        EXPECT_EQ(WantsWindow(c.args), c.window) << shown;
    }
}

TEST(WindowProgram, AMissingProgramIsNamedAndThisProcessGoesOn) {
    // A writable array, since a string literal does not convert to char*; the list ends in null as
    // exec requires.
    char name[] = "varnok";
    char* argv[] = {name, nullptr};
    const std::string why = ExecBesideThisProgram("no_such_window_program", argv);
    EXPECT_NE(why.find("no_such_window_program"), std::string::npos) << why;
    // The system's wording for ENOENT, so the reason carries the cause as well as the name.
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
}

}  // namespace
}  // namespace varnok
