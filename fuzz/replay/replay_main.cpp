// Runs the corpus of one fuzz target through the target's entry point, as
// the fuzzer would, without the fuzzer: fuzz_replay TARGET FILE_OR_FOLDER...
// A folder gives every file below it, in name order. Fails when a target is
// unknown or no file was found; a finding aborts the run as it does the fuzzer.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "replay/ReplayTargets.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& path) {
    std::vector<fs::path> files;
    if (fs::is_directory(path)) {
        for (const auto& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(path)) {
        files.push_back(path);
    }
    return files;
}

// The input in a heap block of exactly its size, as the fuzzer hands it
// over, so that the address sanitizer sees a read one byte past its end.
bool RunFile(const varnok::fuzz::ReplayTarget& target, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    target.testOneInput(data.get(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FILE_OR_FOLDER...\n");
        return 2;
    }
    const auto& targets = varnok::fuzz::ReplayTargets();
    const auto target = std::find_if(targets.begin(), targets.end(), [&](const auto& t) {
        return std::string_view(t.name) == argv[1];
    });
    if (target == targets.end()) {
        std::fprintf(stderr, "fuzz_replay: no target %s\n", argv[1]);
        return 2;
    }
    if (target->initialize) target->initialize(&argc, &argv);
    std::size_t count = 0;
    for (int i = 2; i < argc; ++i)
        for (const fs::path& file : InputsOf(argv[i])) {
            if (!RunFile(*target, file)) {
                std::fprintf(stderr, "fuzz_replay: cannot read %s\n", file.c_str());
                return 1;
            }
            ++count;
        }
    std::printf("%s: %zu inputs\n", target->name, count);
    return count > 0 ? 0 : 1;
}
