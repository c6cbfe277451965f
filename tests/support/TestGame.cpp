#include "support/TestGame.hpp"

#include <fstream>
#include <stdexcept>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/format/ArchiveIndex.hpp"

namespace varnok::test {

std::vector<std::uint8_t> EncodeScriptEntry(const std::string& utf8Text) {
    auto sjisText = sjis::FromUtf8(utf8Text);
    if (!sjisText) throw std::runtime_error("script text has no Shift-JIS form");
    std::vector<std::uint8_t> bytes(sjisText->begin(), sjisText->end());
    for (auto& b : bytes)
        if (b == '\n') b = 0;
    if (bytes.empty() || bytes.back() != 0) bytes.push_back(0);
    TransformScriptBytes(bytes);
    return bytes;
}

void WriteScriptArchive(const std::filesystem::path& file,
                        const std::vector<std::pair<std::string, std::string>>& scripts) {
    std::vector<ArchiveInput> entries;
    for (const auto& [name, text] : scripts)
        entries.push_back({name, EncodeScriptEntry(text)});
    std::string error;
    auto archive = BuildArchive(IndexLayout::Script, kScriptNameWidth, entries, &error);
    if (!archive) throw std::runtime_error(error);
    if (!WriteFileAtomically(file, *archive).empty())
        throw std::runtime_error("cannot write archive");
}

std::string TestGame::DefaultConfig() {
    return "TITLE:テスト\nMAKER_REG:Software\\Test\nGAME_ID:test\nDEFAULT_NAME:太郎\n"
           "DEFAULT_NAME2:山田\nFONT_NAME:ＭＳ ゴシック\nEND\n";
}

TestGame::TestGame(std::initializer_list<std::pair<std::string, std::string>> scripts,
                   const std::string& config) {
    std::vector<std::pair<std::string, std::string>> all(scripts);
    if (!config.empty()) all.insert(all.begin(), {"_config", config});
    WriteScriptArchive(folder / "vk_data.vnk", all);
    engine_ =
        std::make_unique<Engine>(platform_, diagnostics, EnginePaths{folder.Path(), folder.Path()});
}

void TestGame::Start() {
    engine_->FormCreate();
    engine_->AppIdle();  // the first pass starts the game
}

void TestGame::RunFor(std::uint64_t ms) {
    engine_->RunMainLoop(platform_.NowMs() + ms);
}

void TestGame::Click(int x, int y) {
    InputEvent event;
    event.kind = InputEvent::Kind::MouseDown;
    event.x = x;
    event.y = y;
    platform_.Schedule(platform_.NowMs(), event);
}

}  // namespace varnok::test
