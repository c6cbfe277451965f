/*
 * Hands the arguments after the program name to RunVarnok and returns its exit code, first trying
 * the window program in builds that define one.
 */
#include <string>
#include <vector>

#include "app/VarnokApp.hpp"
#ifdef VARNOK_WINDOW_PROGRAM
#include <cstdio>

#include "app/WindowProgram.hpp"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef VARNOK_WINDOW_PROGRAM
    // This program runs headless only; a window is the window program's.
    if (varnok::WantsWindow(args)) {
        // On success this does not return, so what follows is the failure path.
        const std::string why = varnok::ExecBesideThisProgram(VARNOK_WINDOW_PROGRAM, argv);
        std::fprintf(stderr,
                     "varnok: the window program cannot be started (%s).\n"
                     "To run without a window, use --headless.\n",
                     why.c_str());
        return 1;
    }
#endif
    return varnok::RunVarnok(args);
}
