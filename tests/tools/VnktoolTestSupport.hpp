#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "vnktool/Vnktool.hpp"

namespace varnok::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline ToolResult RunTool(std::initializer_list<std::string> words) {
    const std::vector<std::string> owned(words);
    const std::vector<std::string_view> args(owned.begin(), owned.end());
    std::ostringstream out, err;
    const int status = RunVnktool(args, out, err);
    return {status, out.str(), err.str()};
}

// A fresh folder under the system's temporary folder, removed with the test.
class VnktoolTest : public ::testing::Test {
  protected:
    VnktoolTest() {
        std::random_device entropy;
        root_ = std::filesystem::temp_directory_path() /
                ("vnktool-test-" + std::to_string(entropy()) + std::to_string(entropy()));
        std::filesystem::create_directories(root_);
    }
    ~VnktoolTest() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // The path of `relative` in the folder, as a string for the command line.
    std::string At(const std::string& relative) const { return (root_ / relative).string(); }

    std::string Write(const std::string& relative, const Bytes& data) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()),
                   static_cast<std::streamsize>(data.size()));
        return path.string();
    }
    std::string Write(const std::string& relative, std::string_view text) const {
        return Write(relative, BytesOf(text));
    }

    // A source tree that `build` must refuse: its files, and a fragment of
    // the message it must give.
    struct RefusedBuild {
        std::string label;
        std::vector<std::pair<std::string, Bytes>> files;
        std::string fragment;
    };
    // Builds each tree (with a one-line main script) and expects exit status
    // 1, the message, and no game folder.
    void ExpectBuildsRefused(std::span<const RefusedBuild> cases) const {
        for (const RefusedBuild& c : cases) {
            SCOPED_TRACE(c.label);
            Write(c.label + "/src/scripts/main.txt", "a\n");
            for (const auto& [path, data] : c.files)
                Write(c.label + "/src/" + path, data);
            const ToolResult result =
                RunTool({"build", At(c.label + "/src"), "-o", At(c.label + "/game")});
            EXPECT_EQ(result.status, 1);
            EXPECT_NE(result.err.find(c.fragment), std::string::npos) << result.err;
            EXPECT_FALSE(std::filesystem::exists(At(c.label + "/game")));
        }
    }

    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static std::string ReadText(const std::string& path) {
        const Bytes bytes = Read(path);
        return std::string(bytes.begin(), bytes.end());
    }

    std::filesystem::path root_;
};

}  // namespace varnok::testing
