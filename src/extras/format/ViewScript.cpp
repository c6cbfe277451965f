/*
 * Reads the menu and picture sections of the view script. FindSection first cuts the raw lines of
 * one section into header and blocks; ReadHeaderLine then fills in the settings, and ReadBlock
 * fills one page per block. The header has to come first, since its TYPE decides how item lines
 * are read and its SET how many pages there are. A running picture number is passed by reference
 * through all blocks, so changing what is counted shifts every later number.
 */
#include "extras/format/ViewScript.hpp"

#include <algorithm>

#include "core/DataLines.hpp"
#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

using Lines = std::vector<std::string_view>;

// A section as it stands in the file: its header lines up to the first "}",
// then the "{" ... "}" blocks until the next line starting with ":". The
// start-up picture list reads the sections the same way, so that the numbers
// of the gallery pictures agree with the seen bits the game sets.
struct RawSection {
    // These are views, so the script's text must outlive the section; the vector of lines it was
    // found in need not.
    std::string_view name;
    Lines header;
    std::vector<Lines> blocks;
};

std::optional<RawSection> FindSection(const Lines& lines, std::string_view name) {
    std::size_t i = 0;
    while (i < lines.size() && !(lines[i].size() > 1 && lines[i][0] == ':' &&
                                 sjis::EqualsIgnoreCase(lines[i].substr(1), name)))
        ++i;
    if (i == lines.size()) return std::nullopt;
    RawSection section;
    section.name = lines[i].substr(1);
    // Only "}" ends the header, not a ":" line. Without a "}" it takes all remaining lines and the
    // section has no blocks.
    for (++i; i < lines.size() && lines[i] != "}"; ++i)
        section.header.push_back(lines[i]);
    Lines* block = nullptr;
    for (++i; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!line.empty() && line[0] == ':') break;
        if (line == "{") {
            // Growing `blocks` can move its elements, so the pointer is taken afresh with each new
            // block. A "{" inside an open block starts another one.
            block = &section.blocks.emplace_back();
        } else if (line == "}") {
            // Lines between blocks belong to nothing; the null pointer makes the next test pass
            // them over.
            block = nullptr;
        } else if (block && !line.empty() && block->size() < kViewBlockLines) {
            block->push_back(line);
        }
    }
    return section;
}

bool IsDigits(std::string_view text) {
    // The empty case is needed because all_of is true for an empty text, and ":..." would then
    // count as a numbered line.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct KeyLine {
    std::string key;  // upper-cased
    std::string_view value;
};

std::optional<KeyLine> SplitKey(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return KeyLine{sjis::UpperCase(line.substr(0, colon)), line.substr(colon + 1)};
}

// The numbers of a value list; nullopt when fewer than `needed` are given.
std::optional<std::vector<int>> Numbers(std::string_view value, std::size_t needed) {
    const std::vector<std::string_view> fields = SplitFields(value);
    if (fields.size() < needed) return std::nullopt;
    std::vector<int> numbers;
    // Fields beyond `needed` are converted too, so that callers can tell from the size which
    // optional values were given.
    for (const std::string_view field : fields)
        numbers.push_back(LeadingInteger(field));
    return numbers;
}

std::optional<ViewRect> Rect(const std::vector<int>& n) {
    if (n.size() < 4) return std::nullopt;
    return ViewRect{n[0], n[1], n[2], n[3]};
}

// "from,to" after a rectangle, with their defaults when left out.
void PageRange(const std::vector<int>& n, int& from, int& to) {
    if (n.size() > 4) from = n[4];
    if (n.size() > 5) to = n[5];
}

// "M" and one digit.
std::optional<int> MenuDigit(std::string_view key) {
    if (key.size() == 2 && key[0] == 'M' && key[1] >= '0' && key[1] <= '9') return key[1] - '0';
    return std::nullopt;
}

// The result says whether the key was a menu key, not whether a button was stored. A menu key with
// too few numbers returns true and leaves `buttons` as it was.
bool ReadMenuButton(const KeyLine& line, ViewMenuButtons& buttons) {
    const auto digit = MenuDigit(line.key);
    if (!digit) return false;
    const auto numbers = Numbers(line.value, 4);
    if (!numbers) return true;
    // Rect cannot be empty here, since Numbers has already made sure of four values.
    ViewMenuButton button{*Rect(*numbers)};
    PageRange(*numbers, button.fromPage, button.toPage);
    buttons[*digit] = button;
    return true;
}

ViewPagePictures PagePictures(std::string_view value) {
    // Only the first comma splits: "A,B,C" gives "A" and "B,C".
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) return {std::string(value), {}};
    return {std::string(value.substr(0, comma)), std::string(value.substr(comma + 1))};
}

void ReadHeaderLine(const KeyLine& line, ViewSection& section) {
    const std::string& key = line.key;
    if (ReadMenuButton(line, section.menuButtons)) return;
    if (key == "TYPE") {
        section.type = LeadingInteger(line.value);
    } else if (key == "GRA") {
        // The header's GRA goes to the first page, which must therefore exist before the header is
        // read. A GRA line in the first block replaces it later.
        if (!section.pages.empty()) section.pages[0].pictures = PagePictures(line.value);
    } else if (key == "PLATE") {
        section.plate = std::string(line.value);
    } else if (key == "PLATE2") {
        section.plate2 = std::string(line.value);
    } else if (key == "SET") {
        section.setCount = LeadingInteger(line.value);
    } else if (key == "MUSIC") {
        section.music = LeadingInteger(line.value);
    } else if (key == "PER_NUM") {
        section.digitsPicture = std::string(line.value);
    } else if (key == "THM_SIZE" || key == "PER_POS") {
        const auto n = Numbers(line.value, 2);
        if (!n) return;
        if (key == "THM_SIZE") {
            section.thumbWidth = (*n)[0];
            section.thumbHeight = (*n)[1];
        } else {
            section.percentPosition = ViewPoint{(*n)[0], (*n)[1]};
        }
    } else if (key == "NEXT" || key == "PREV" || key == "EXIT" || key == "CAPTION") {
        const auto n = Numbers(line.value, 4);
        if (!n) return;
        ViewRect& rect = key == "NEXT"   ? section.next
                         : key == "PREV" ? section.prev
                         : key == "EXIT" ? section.exit
                                         : section.caption;
        rect = *Rect(*n);
    } else if (key.size() >= 2 && key.size() <= 3 && key[0] == 'P' &&
               IsDigits(std::string_view(key).substr(1))) {
        const int number = LeadingInteger(std::string_view(key).substr(1));
        const auto n = Numbers(line.value, 4);
        // Checked before the array is touched, because "P0" or a number above the limit would
        // index outside `pageButtons`.
        if (number < 1 || number > kViewPageButtons || !n) return;
        ViewPageButton button{*Rect(*n)};
        PageRange(*n, button.fromPage, button.toPage);
        // "P2:10,20,30,40,1,3,5" sets the range 1 to 3 and page 5; without the seventh value the
        // button leads to page 2.
        button.page = n->size() > 6 ? (*n)[6] : number;
        section.pageButtons[number - 1] = button;
    } else if (IsDigits(key)) {
        const int number = LeadingInteger(key);
        const auto n = Numbers(line.value, 2);
        // `corners` is indexed by the item number itself, as `items` is, whereas `pageButtons`
        // starts at number - 1.
        if (number >= 1 && number <= kViewItems && n) section.corners[number] = {(*n)[0], (*n)[1]};
    }
}

// Reads one item line's values by the section's TYPE; false when the line
// lacks what its TYPE needs.
bool ReadItem(std::string_view value, int type, int& pictureNumber, ViewItem& item) {
    item.text = std::string(value);
    if (type == kViewGallery) {
        const std::vector<std::string_view> names = SplitFields(value);
        for (std::size_t k = 0; k < names.size() && k < kViewItemPictures; ++k) {
            ViewPicture picture{sjis::UpperCase(names[k])};
            // An empty name keeps its slot but uses up no number: starting at 5, "A,,B" gives A
            // number 5 and B number 6. Names beyond kViewItemPictures are neither stored nor
            // numbered.
            if (!picture.name.empty()) picture.number = pictureNumber++;
            item.pictures.push_back(std::move(picture));
        }
    } else if (type == kViewSceneList) {
        // Only the first two commas separate: "12,story:part,One, two" gives flag 12, script
        // "story", label "part" and caption "One, two". The caption and label may be missing, the
        // first comma may not.
        const std::size_t first = value.find(',');
        if (first == std::string_view::npos) return false;
        const std::size_t second = value.find(',', first + 1);
        const std::string_view target =
            value.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
        const std::size_t colon = target.find(':');
        item.flag = LeadingInteger(value.substr(0, first));
        item.script = std::string(target.substr(0, colon));
        if (colon != std::string_view::npos) item.label = std::string(target.substr(colon + 1));
        if (second != std::string_view::npos) item.caption = std::string(value.substr(second + 1));
    }
    return true;
}

void ReadBlock(const Lines& block, int type, int& pictureNumber, ViewPage& page) {
    for (const std::string_view text : block) {
        const auto line = SplitKey(text);
        if (!line) continue;
        if (line->key == "GRA") {
            page.pictures = PagePictures(line->value);
            continue;
        }
        if (!IsDigits(line->key)) continue;
        const int number = LeadingInteger(line->key);
        ViewItem item;
        item.present = ReadItem(line->value, type, pictureNumber, item);
        // Out-of-range items are dropped, but their pictures keep their numbers.
        if (item.present && number >= 1 && number <= kViewItems)
            page.items[number] = std::move(item);
    }
}

// How many pictures VIEW_1 numbers: every non-empty entry of its item lines.
int GalleryPictureCount(const Lines& lines) {
    const auto gallery = FindSection(lines, "VIEW_1");
    if (!gallery) return 0;
    int count = 0;
    for (const Lines& block : gallery->blocks) {
        ViewPage scratch;
        // `count` serves as the running picture number from 0, so counting and numbering follow
        // the same code; the page itself is thrown away. The blocks are read as gallery items
        // whatever TYPE the section gives.
        ReadBlock(block, kViewGallery, count, scratch);
    }
    return count;
}

}  // namespace

ViewMenuButtons ReadViewMenu(std::span<const std::uint8_t> script) {
    ViewMenuButtons buttons;
    // A script without "VIEW_0" gives a set with no button filled in. Header lines other than the
    // M keys have no effect here.
    if (const auto menu = FindSection(DataLines(script), "VIEW_0"))
        for (const std::string_view text : menu->header)
            if (const auto line = SplitKey(text)) ReadMenuButton(*line, buttons);
    return buttons;
}

std::optional<ViewSection> ReadViewSection(std::span<const std::uint8_t> script,
                                           std::string_view name) {
    const Lines lines = DataLines(script);
    const auto raw = FindSection(lines, name);
    if (!raw) return std::nullopt;
    ViewSection section;
    section.name = sjis::UpperCase(raw->name);
    section.pages.resize(1);
    for (const std::string_view text : raw->header)
        if (const auto line = SplitKey(text)) ReadHeaderLine(*line, section);

    const int blocks = static_cast<int>(raw->blocks.size());
    // SET overrides the number of blocks: with SET 3 and two blocks the third page stays empty,
    // and with SET 1 the second block is not read. The lower bound of 1 keeps page 0, and the
    // header's GRA in it, even for a section without blocks.
    const int pages = std::clamp(section.setCount.value_or(blocks), 1, kViewPages);
    section.pages.resize(static_cast<std::size_t>(pages));
    // Sections other than VIEW_1 continue after all of its pictures, counted over every block and
    // not just the pages SET allows, so their numbers do not overlap with the gallery's.
    section.firstPictureNumber = section.name == "VIEW_1" ? 0 : GalleryPictureCount(lines);
    int pictureNumber = section.firstPictureNumber;
    for (int p = 0; p < pages && p < blocks; ++p)
        ReadBlock(raw->blocks[p], section.type, pictureNumber, section.pages[p]);
    return section;
}

ViewMenuButtons SectionMenuButtons(const ViewMenuButtons& shared, const ViewSection& section) {
    ViewMenuButtons buttons = shared;
    // The section's own button wins digit by digit; digits it does not set keep the shared one.
    for (int d = 0; d < kViewMenuButtons; ++d)
        if (section.menuButtons[d]) buttons[d] = section.menuButtons[d];
    return buttons;
}

}  // namespace varnok
