/*
 * Carries out the list, extract and pack commands on a single archive. Each command parses its
 * words, answers a request for help, then refuses wrong usage, and only after that touches the
 * file system. Listing and extracting go through OpenArchive, which yields a path and an index;
 * the bytes of an entry are read later, one entry at a time. Packing goes the other way: it
 * gathers the names and bytes of all inputs in memory, settles one name width for them and has the
 * whole archive built before anything is written.
 */
#include <algorithm>
#include <charconv>
#include <filesystem>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "vnktool/ArchiveFile.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"
#include "vnktool/EntryFileNames.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kListUsage = "list ARCHIVE [--layout S|M]";
constexpr std::string_view kExtractUsage = "extract ARCHIVE -o DIR [--layout S|M] [NAME...]";
constexpr std::string_view kPackUsage = "pack ARCHIVE --layout S|M [--name-width W] FILE...";

constexpr KnownOption kLayoutOption{"--layout"};

// Reads --layout when given; false (with a usage message) when it is not S or M.
bool ReadLayoutOption(const ParsedArguments& parsed, std::optional<IndexLayout>* layout,
                      std::string* error) {
    const auto word = parsed.Value("--layout");
    // A missing option counts as success and leaves `layout` empty. List and extract then let
    // OpenArchive detect the layout, while pack refuses to go on.
    if (!word) return true;
    *layout = ParseLayout(*word);
    if (!*layout) *error = "the layout must be S or M, not " + Quoted(*word);
    return layout->has_value();
}

std::string DisplayName(const ArchiveEntry& entry) {
    return sjis::ToUtf8(entry.storedName);
}

}  // namespace

int RunList(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const KnownOption options[] = {kLayoutOption};
    const ParsedArguments parsed = ParseArguments(args, options);
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kListUsage);
    if (parsed.positional.size() != 1)
        return ReportUsageError(err, "list takes one archive", kListUsage);
    std::optional<IndexLayout> layout;
    std::string error;
    if (!ReadLayoutOption(parsed, &layout, &error)) return ReportUsageError(err, error, kListUsage);

    // `error` already starts with the path when this fails, so it is reported unchanged.
    const auto archive = OpenArchive(PathOf(parsed.positional[0]), layout, &error);
    if (!archive) return ReportBadInput(err, error);
    for (const ArchiveEntry& entry : archive->index.entries)
        out << DisplayName(entry) << '\t' << entry.offset << '\t' << entry.size << '\n';
    return kSuccess;
}

int RunExtract(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const KnownOption options[] = {kLayoutOption, {"-o"}};
    const ParsedArguments parsed = ParseArguments(args, options);
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kExtractUsage);
    if (parsed.positional.empty())
        return ReportUsageError(err, "extract needs an archive", kExtractUsage);
    const auto outputFolder = parsed.Value("-o");
    if (!outputFolder || outputFolder->empty())
        return ReportUsageError(err, "extract needs -o DIR", kExtractUsage);
    std::optional<IndexLayout> layout;
    std::string error;
    if (!ReadLayoutOption(parsed, &layout, &error))
        return ReportUsageError(err, error, kExtractUsage);

    const fs::path archivePath = PathOf(parsed.positional[0]);
    const auto archive = OpenArchive(archivePath, layout, &error);
    if (!archive) return ReportBadInput(err, error);
    const auto& entries = archive->index.entries;

    // Every requested name must be there before anything is written.
    std::vector<bool> selected(entries.size(), parsed.positional.size() == 1);
    // With only the archive given, every flag above starts as true and this loop has nothing to
    // do. With names given, the flags start as false and only matches set them.
    for (std::string_view wanted : std::span(parsed.positional).subspan(1)) {
        // A name without a Shift-JIS form leaves `wantedSjis` empty. That ends the inner loop at
        // once, so the name is reported as not found like any other unknown one.
        const auto wantedSjis = sjis::FromUtf8(wanted);
        bool found = false;
        for (std::size_t i = 0; wantedSjis && i < entries.size(); ++i) {
            if (sjis::EqualsIgnoreCase(entries[i].storedName, *wantedSjis)) {
                // The search goes on after a match, so entries whose names differ only in case, or
                // not at all, are all extracted.
                selected[i] = true;
                found = true;
            }
        }
        if (!found)
            return ReportBadInput(err, archivePath.string() + ": no entry named " + Quoted(wanted));
    }

    const fs::path folder = PathOf(*outputFolder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // When creating the folder failed, the first test is enough and `ec` keeps its reason.
    // Otherwise is_directory sets `ec` anew, and a clear `ec` here means that the path is
    // something other than a folder.
    if (ec || !fs::is_directory(folder, ec))
        return ReportBadInput(err, folder.string() + ": cannot create the folder" +
                                       (ec ? ": " + ec.message() : std::string()));

    // Lives across the whole loop, because a clash can only be seen against the names claimed for
    // earlier entries.
    UniqueFileNames fileNames;
    // Follows the order of the index, not the order in which names were given. The number in the
    // notes below is therefore the position in the archive, also when only some entries are
    // selected.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!selected[i]) continue;
        const std::string name = DisplayName(entries[i]);
        const auto data = ReadEntryData(*archive, entries[i]);
        if (!data)
            return ReportBadInput(err,
                                  archivePath.string() + ": cannot read entry " + Quoted(name));
        // The extension comes from the data, which is why the entry is read before its file name
        // can be chosen.
        const std::string extension(GuessExtension(*data));
        const std::string base = SafeFileBase(name);
        const std::string fileName = fileNames.Claim(base, extension);
        // At most one note is printed for an entry, and the order of the tests decides which. A
        // claimed name other than base plus extension means a clash. Failing that, a base that
        // differs from the name means that characters had to change. Only when the name survived
        // both is it converted back to Shift-JIS and compared with the stored bytes, to tell
        // whether packing the file again would give the same name.
        if (fileName != base + extension)
            err << archivePath.string() << ": entry " << i << " " << Quoted(name) << " written as "
                << Quoted(fileName) << " (an earlier entry has that name)\n";
        else if (base != name)
            err << archivePath.string() << ": entry " << i << " " << Quoted(name) << " written as "
                << Quoted(fileName) << " (not usable as a file name)\n";
        else if (sjis::FromUtf8(name) != entries[i].storedName)
            err << archivePath.string() << ": entry " << i << " " << Quoted(name)
                << ": the stored name is not plain Shift-JIS; pack will not give it back\n";
        // A failure ends the command here; files written for earlier entries stay in the folder.
        if (const std::string failure = WriteFileAtomically(folder / fileName, *data);
            !failure.empty())
            return ReportBadInput(err, failure);
    }
    return kSuccess;
}

int RunPack(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const KnownOption options[] = {kLayoutOption, {"--name-width"}};
    const ParsedArguments parsed = ParseArguments(args, options);
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kPackUsage);
    if (parsed.positional.size() < 2)
        return ReportUsageError(err, "pack needs an archive and at least one file", kPackUsage);
    std::optional<IndexLayout> layout;
    std::string error;
    if (!ReadLayoutOption(parsed, &layout, &error)) return ReportUsageError(err, error, kPackUsage);
    // Pack creates the archive, so there is no existing index from which the layout could be
    // detected.
    if (!layout) return ReportUsageError(err, "pack needs --layout S or M", kPackUsage);

    std::optional<int> requestedWidth;
    if (const auto word = parsed.Value("--name-width")) {
        // Layout S refuses the option whatever its value, even 16.
        if (*layout == IndexLayout::Script)
            return ReportUsageError(err, "layout S has a fixed name width of 16", kPackUsage);
        int width = 0;
        const auto [end, result] =
            std::from_chars(word->data(), word->data() + word->size(), width);
        // from_chars stops at the first character that does not fit, so the end has to be compared
        // too: "24x" yields 24 with `end` at the x and is refused. A number too large for an int
        // sets `result`, and "0" or "-3" fails the last test.
        if (result != std::errc() || end != word->data() + word->size() || width < 1)
            return ReportUsageError(
                err, "the name width must be a positive number, not " + Quoted(*word), kPackUsage);
        requestedWidth = width;
    }

    // `inputs` and `sources` grow together, so the same index in both means the same file. The
    // messages below rely on this to name the file behind an entry.
    std::vector<ArchiveInput> inputs;
    std::vector<fs::path> sources;
    for (std::string_view word : std::span(parsed.positional).subspan(1)) {
        const fs::path file = PathOf(word);
        auto data = ReadInputFile(file, &error);
        if (!data) return ReportBadInput(err, error);
        const std::string utf8Name = EntryNameOfFile(file.filename().string());
        sjis::EncodeError where;
        auto name = sjis::FromUtf8(utf8Name, &where);
        if (!name)
            return ReportBadInput(err, file.string() + ": the entry name " + Quoted(utf8Name) +
                                           " has no Shift-JIS form (character " +
                                           std::to_string(where.column) + " cannot be converted)");
        // A repeated name only brings a warning, and both entries are packed. Each earlier match
        // prints its own line, so a third file of the same name gives two.
        for (std::size_t i = 0; i < inputs.size(); ++i)
            if (sjis::EqualsIgnoreCase(inputs[i].name, *name))
                err << file.string() << ": the entry name " << Quoted(utf8Name)
                    << " is already taken by " << sources[i].string()
                    << "; lookups will find the first\n";
        // Moves the name and data away, so the comparison with earlier inputs has to come first.
        inputs.push_back({std::move(*name), std::move(*data)});
        sources.push_back(file);
    }

    std::size_t longest = 0;
    for (const auto& input : inputs)
        longest = std::max(longest, input.name.size());
    // Layout S takes its fixed width and layout M the requested one, if given. Otherwise the width
    // follows from the longest name, with one byte to spare and never below 16: a longest name of
    // 9 bytes gives 16, one of 20 bytes gives 21.
    const std::size_t width = *layout == IndexLayout::Script ? kScriptNameWidth
                              : requestedWidth ? static_cast<std::size_t>(*requestedWidth)
                                               : std::max<std::size_t>(16, longest + 1);
    // A name must be shorter than the width, so width 16 admits 15 bytes at most. The width
    // derived from the longest name passes by construction; this test matters for layout S and for
    // --name-width.
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i].name.size() >= width)
            return ReportBadInput(err, sources[i].string() + ": the entry name " +
                                           Quoted(sjis::ToUtf8(inputs[i].name)) + " is " +
                                           std::to_string(inputs[i].name.size()) +
                                           " bytes in Shift-JIS; layout " + LayoutLetter(*layout) +
                                           " with name width " + std::to_string(width) +
                                           " allows " + std::to_string(width - 1));

    const fs::path archivePath = PathOf(parsed.positional[0]);
    // Here `error` comes without a path, unlike the one from ReadInputFile, so the archive's path
    // is put in front.
    const auto archive = BuildArchive(*layout, static_cast<int>(width), inputs, &error);
    if (!archive) return ReportBadInput(err, archivePath.string() + ": " + error);
    if (const std::string failure = WriteFileAtomically(archivePath, *archive); !failure.empty())
        return ReportBadInput(err, failure);
    return kSuccess;
}

}  // namespace varnok::vnktool
