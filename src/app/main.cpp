#include <string>
#include <vector>

#include "app/VarnokApp.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return varnok::RunVarnok(args);
}
