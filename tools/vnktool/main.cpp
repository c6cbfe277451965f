/*
 * Passes the words after the program name to RunVnktool and exits with its status.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "vnktool/Vnktool.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return varnok::RunVnktool(args, std::cout, std::cerr);
}
