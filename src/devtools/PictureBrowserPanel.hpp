#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "devtools/PictureBrowser.hpp"

namespace varnok {

// The script editor's picture browser: eight match words, a search word and
// its combination, the bust-up trim, the saved filters, and the grid of
// thumbnails the chosen filter finds. Pictures are drawn one at a time, so
// that the window can show the progress between them.
class PictureBrowserPanel {
  public:
    using LoadPicture = std::function<bool(std::string_view name, Surface& target)>;

    // `pictureNames`: the JPEG index's names, then the packed archives'.
    // `spritesCarryMask`: sprite pictures hold their mask in the right half.
    PictureBrowserPanel(std::vector<std::string> pictureNames, LoadPicture load,
                        bool spritesCarryMask);

    // The fields (Shift-JIS).
    std::array<std::string, picture_browser::kMatchWords> matchWords;
    std::string searchText;
    picture_browser::Combination combination = picture_browser::Combination::And;
    int trimStart = 0, trimSize = 0;
    std::string filterName;

    // One of the match-word buttons: its word filters the pictures.
    void ChooseMatchWord(int index);
    // "検索": the chosen word again, with the search box as it is now.
    void Search() { ChooseMatchWord(chosenWord_); }
    int ChosenWord() const { return chosenWord_; }

    // The saved filters, as their definition texts.
    const std::vector<std::string>& Filters() const { return filters_; }
    void SetFilters(std::vector<std::string> filters);
    std::optional<int> SelectedFilter() const { return selectedFilter_; }
    void SelectFilter(std::optional<int> index);
    // "→": the fields become the filter named in the name box, replacing
    // one of that name. Returns why not (no name, the list full), or empty.
    std::string StoreFilter();
    // "Del": the selected filter goes.
    void DeleteFilter();
    // A double click: the filter's fields fill the boxes. Returns the
    // conversion error of a damaged definition, or empty.
    std::string LoadFilter(int index);

    // What the last search found and the grid it is shown in.
    const std::vector<std::string>& Names() const { return names_; }
    picture_browser::Grid CurrentGrid() const { return grid_; }
    bool Trimming() const { return trim_; }
    // The thumbnails, 960 x 300; the revision changes with every picture.
    const Surface& Image() const { return image_; }
    int ImageRevision() const { return revision_; }
    // Pictures still to draw, and the next one of them.
    bool Drawing() const { return drawn_ < names_.size(); }
    std::size_t Drawn() const { return drawn_; }
    void DrawNext();
    void DrawAll();
    // The name in the cell at (x, y) of the image, if any.
    std::optional<std::string> NameAt(int x, int y) const;

  private:
    std::vector<std::string> pictureNames_;
    LoadPicture load_;
    bool spritesCarryMask_;
    int chosenWord_ = 0;
    std::vector<std::string> filters_;
    std::optional<int> selectedFilter_;

    std::vector<std::string> names_;
    picture_browser::Grid grid_{};
    bool trim_ = false;
    int trimStartUsed_ = 0, trimSizeUsed_ = 0;
    std::size_t drawn_ = 0;
    Surface image_{picture_browser::kImageWidth, picture_browser::kImageHeight};
    Surface picture_;
    int revision_ = 0;
};

}  // namespace varnok
