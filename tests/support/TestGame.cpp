/*
 * Builds a playable game folder from script text and generated pictures, and drives a headless
 * engine over it on a virtual clock. Scripts and pictures are encoded as entries, packed into
 * archives and written to the folder; the engine is then made on that folder, started once, and
 * moved on by running its main loop. Input is queued on the platform and waits for the loop to
 * run. Encoding and archive failures throw, so a test stops at its setup.
 */
#include "support/TestGame.hpp"

#include <fstream>
#include <stdexcept>

#include "core/ByteWriter.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/format/ArchiveIndex.hpp"

namespace varnok::test {

std::vector<std::uint8_t> EncodeScriptEntry(const std::string& utf8Text) {
    auto sjisText = sjis::FromUtf8(utf8Text);
    if (!sjisText) throw std::runtime_error("script text has no Shift-JIS form");
    std::vector<std::uint8_t> bytes(sjisText->begin(), sjisText->end());
    // Replacing byte by byte works because the second byte of a Shift-JIS pair is never 0x0A.
    // "A\nB" becomes 41 00 42 00 before the transform, and an empty text becomes a single NUL.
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

std::vector<std::uint8_t> LiteralPackedPicture(const Surface& picture) {
    std::vector<std::uint8_t> tokens;
    const auto pixels = picture.Bytes();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A group is one zero byte and up to eight literals, so 24 pixel bytes become 27 token
        // bytes.
        if (i % 8 == 0) tokens.push_back(0x00);  // eight literal tokens follow
        tokens.push_back(pixels[i]);
    }
    ByteWriter out;
    out.U8(0);
    out.U8(0);
    out.U8(0);  // no run-length or delta stage
    out.U8(3);
    out.U32(static_cast<std::uint32_t>(tokens.size()));
    out.U32(0);
    // Low byte first: a width of 800, 0x0320, is written as 20 03.
    out.U8(static_cast<std::uint8_t>(picture.Width()));
    out.U8(static_cast<std::uint8_t>(picture.Width() >> 8));
    out.U8(static_cast<std::uint8_t>(picture.Height()));
    out.U8(static_cast<std::uint8_t>(picture.Height() >> 8));
    out.Bytes(tokens);
    return std::move(out.Data());
}

Surface SolidPicture(int width, int height, std::uint8_t blue, std::uint8_t green,
                     std::uint8_t red) {
    Surface picture(width, height);
    picture.Fill(blue, green, red);
    return picture;
}

void WriteMediaArchive(
    const std::filesystem::path& file,
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries) {
    std::vector<ArchiveInput> inputs;
    for (const auto& [name, data] : entries)
        inputs.push_back({name, data});
    std::string error;
    auto archive = BuildArchive(IndexLayout::Media, 32, inputs, &error);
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
    // An empty config leaves the "_config" script out altogether.
    if (!config.empty()) all.insert(all.begin(), {"_config", config});
    WriteScriptArchive(folder / "vk_data.vnk", all);
    engine_ =
        std::make_unique<Engine>(platform_, diagnostics, EnginePaths{folder.Path(), folder.Path()});
}

void TestGame::Start() {
    engine_->FormCreate();
    engine_->AppIdle();  // the first pass starts the game
}

// The main loop's limit is an absolute time on the virtual clock, hence the sum.
void TestGame::RunFor(std::uint64_t ms) {
    engine_->RunMainLoop(platform_.NowMs() + ms);
}

void TestGame::SendMouse(InputEvent::Kind kind, int x, int y, MouseButton button) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    platform_.Schedule(platform_.NowMs(), event);
    RunFor(30);
}

// Unlike SendMouse, this just queues the press; the caller has to run the loop for it to be taken.
void TestGame::Click(int x, int y) {
    InputEvent event;
    event.kind = InputEvent::Kind::MouseDown;
    event.x = x;
    event.y = y;
    platform_.Schedule(platform_.NowMs(), event);
}

}  // namespace varnok::test
