/*
 * Carries a search from the edit fields to a grid of thumbnails, and keeps the list of saved
 * filters beside it. ChooseMatchWord fixes the names, the grid and the trim, then clears the
 * image; each DrawNext fills one cell until drawn_ reaches the number of names. NameAt reads the
 * same names and grid, so clicks agree with what is drawn. Loading a filter fills the fields but
 * starts no search.
 */
#include "devtools/PictureBrowserPanel.hpp"

#include <algorithm>

namespace varnok {

namespace pb = picture_browser;

namespace {

constexpr std::uint8_t kGrey = 128;

bool IsSpriteName(std::string_view name) {
    return !name.empty() && (name.front() == 'B' || name.front() == 'b');
}

}  // namespace

PictureBrowserPanel::PictureBrowserPanel(std::vector<std::string> pictureNames, LoadPicture load,
                                         bool spritesCarryMask)
    : pictureNames_(std::move(pictureNames)),
      load_(std::move(load)),
      spritesCarryMask_(spritesCarryMask) {
    image_.Fill(kGrey, kGrey, kGrey);
}

void PictureBrowserPanel::ChooseMatchWord(int index) {
    chosenWord_ = std::clamp(index, 0, pb::kMatchWords - 1);
    const pb::MatchWord match =
        pb::ParseMatchWord(matchWords[static_cast<std::size_t>(chosenWord_)]);
    trim_ = match.trim;
    // The trim numbers are copied so that typing in the fields while pictures are being drawn
    // doesn't change the trim halfway through a grid.
    trimStartUsed_ = trimStart;
    trimSizeUsed_ = trimSize;
    names_ = pb::FilterNames(pictureNames_, match.word, searchText, combination);
    grid_ = pb::GridFor(names_.size());
    // A search that stopped at 61 names is cut to the 60 cells of the largest grid.
    if (names_.size() > static_cast<std::size_t>(grid_.maxNames))
        names_.resize(static_cast<std::size_t>(grid_.maxNames));
    drawn_ = 0;
    image_.Fill(kGrey, kGrey, kGrey);
    ++revision_;
}

void PictureBrowserPanel::DrawNext() {
    if (!Drawing()) return;
    // The count moves on before loading, so a picture that fails leaves its cell grey and DrawAll
    // still comes to an end.
    const std::size_t index = drawn_++;
    const std::string& name = names_[index];
    if (!load_ || !load_(name, picture_) || picture_.Width() <= 0 || picture_.Height() <= 0) {
        ++revision_;
        return;
    }
    pb::TrimRect from{0, 0, picture_.Width(), picture_.Height()};
    // The left half holds the picture itself. Narrowing `from` before the trim also centres the
    // bust-up on that half: a sprite 1280 wide is centred as one of 640.
    if (spritesCarryMask_ && IsSpriteName(name)) from.width = picture_.Width() / 2;
    if (trim_ && trimSizeUsed_ > 0) {
        const pb::TrimRect bust = pb::BustUp(from.width, trimStartUsed_, trimSizeUsed_);
        from = bust;
    }
    const int column = static_cast<int>(index) % grid_.columns;
    const int row = static_cast<int>(index) / grid_.columns;
    pb::StretchInto(
        picture_, from, image_,
        {column * grid_.cellWidth, row * grid_.cellHeight, grid_.cellWidth, grid_.cellHeight});
    ++revision_;
}

void PictureBrowserPanel::DrawAll() {
    while (Drawing())
        DrawNext();
}

std::optional<std::string> PictureBrowserPanel::NameAt(int x, int y) const {
    if (names_.empty() || x < 0 || y < 0 || grid_.cellWidth <= 0 || grid_.cellHeight <= 0)
        return std::nullopt;
    const int column = x / grid_.cellWidth, row = y / grid_.cellHeight;
    // Without this test an x past the last column would count as a cell of the next row.
    if (column >= grid_.columns) return std::nullopt;
    // In the five-column grid, (400, 160) is column 2 of row 1 and so name 7.
    const std::size_t index = static_cast<std::size_t>(row * grid_.columns + column);
    if (index >= names_.size()) return std::nullopt;
    return names_[index];
}

void PictureBrowserPanel::SetFilters(std::vector<std::string> filters) {
    filters_ = std::move(filters);
    if (filters_.size() > static_cast<std::size_t>(pb::kMostFilters))
        filters_.resize(static_cast<std::size_t>(pb::kMostFilters));
    // An index into the old list could point at another filter or past the end of the new one.
    selectedFilter_.reset();
}

void PictureBrowserPanel::SelectFilter(std::optional<int> index) {
    if (index && (*index < 0 || *index >= static_cast<int>(filters_.size()))) index.reset();
    selectedFilter_ = index;
}

std::string PictureBrowserPanel::StoreFilter() {
    pb::FilterDefinition filter;
    filter.name = filterName;
    filter.matchWords = matchWords;
    filter.searchWord = searchText;
    filter.combination = combination;
    filter.trimStart = trimStart;
    filter.trimSize = trimSize;
    const std::string text = pb::FormatFilter(filter);
    // The name is checked as formatted, with its commas gone, so a name of commas alone counts as
    // empty.
    if (pb::FilterName(text).empty()) return "A filter needs a name.";
    for (std::string& stored : filters_) {
        if (pb::FilterName(stored) != pb::FilterName(text)) continue;
        stored = text;
        return {};
    }
    // Tested after the loop, so a full list still lets a filter of the same name be replaced.
    if (filters_.size() >= static_cast<std::size_t>(pb::kMostFilters))
        return "There are " + std::to_string(pb::kMostFilters) +
               " filters already; delete one first.";
    filters_.push_back(text);
    return {};
}

void PictureBrowserPanel::DeleteFilter() {
    if (!selectedFilter_) return;
    // The index is in range because SelectFilter and LoadFilter check it and SetFilters clears it.
    filters_.erase(filters_.begin() + *selectedFilter_);
    selectedFilter_.reset();
}

std::string PictureBrowserPanel::LoadFilter(int index) {
    if (index < 0 || index >= static_cast<int>(filters_.size())) return {};
    // Selected before parsing, so a damaged definition can still be deleted. The fields change
    // only once parsing has succeeded.
    selectedFilter_ = index;
    std::string error;
    const auto filter = pb::ParseFilter(filters_[static_cast<std::size_t>(index)], &error);
    if (!filter) return error;
    filterName = filter->name;
    matchWords = filter->matchWords;
    searchText = filter->searchWord;
    combination = filter->combination;
    trimStart = filter->trimStart;
    trimSize = filter->trimSize;
    return {};
}

}  // namespace varnok
