// The floor for start-up: a process that only opens and reads the game
// folder's archive files, as the engine's start-up must at least do.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::size_t total = 0;
    std::vector<char> buffer(1 << 16);
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.path().extension() != ".vnk") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
               in.gcount() > 0)
            total += static_cast<std::size_t>(in.gcount());
    }
    return total > 0 ? 0 : 1;
}
