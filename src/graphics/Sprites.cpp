/*
 * Turns a sprite list into position names, a layout count and loaded pictures, and draws composite
 * groups. SetSprites leaves its result in positionNames, spriteCount and slotOf, which DrawSprites
 * reads at each composition. Single sprites stay in a small cache whose slots are reused in turn,
 * while the parts of a composite are loaded anew each time it is drawn. ReadCompositeSprites has
 * to run before a "#" name can show anything.
 */
#include <algorithm>
#include <cstring>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "resources/ScriptLoader.hpp"
#include "resources/format/GameConfig.hpp"
#include "state/GameState.hpp"

namespace varnok {

namespace {

constexpr int kMaxCompositeParts = 8;

// Field i of a comma-separated list; empty past its end.
std::string_view Field(std::string_view list, int index) {
    // The result is a view into `list`, which must outlive it. In "B01,,3", field 1 is empty and
    // field 2 is "3".
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    const std::size_t end = list.find(',', start);
    return list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The mask of a sprite named N is the picture named N with its first
// character replaced by "M".
std::string MaskName(const std::string& name) {
    std::string mask = name;
    if (!mask.empty()) mask[0] = 'M';
    return mask;
}

// Copies `width` columns from `source` starting at column `from` into `target`.
void CopyColumns(const Surface& source, int from, int width, Surface& target) {
    // The columns asked for must lie within the source's width; a pixel takes three bytes.
    target.Resize(width, source.Height());
    for (int y = 0; y < source.Height(); ++y)
        std::memcpy(target.Row(y), source.Row(y) + static_cast<std::size_t>(from) * 3,
                    static_cast<std::size_t>(width) * 3);
}

}  // namespace

void Scene::LoadSpriteIntoSlot(const std::string& name, SpriteSlot& slot) {
    if (parts_.config.spriteType == 1) {
        if (parts_.pictures.Load(name, loadScratch)) {
            // A sheet 400 wide holds the picture in columns 0 to 199 and its mask in 200 to 399.
            const int half = loadScratch.Width() / 2;
            CopyColumns(loadScratch, 0, half, slot.image);
            CopyColumns(loadScratch, half, half, slot.mask);
        }
    } else {
        parts_.pictures.Load(name, slot.image);
        parts_.pictures.Load(MaskName(name), slot.mask);
    }
    // The name is set even when a load fails. Otherwise SetSprites would not find it on its next
    // scan and would try the same picture again and again.
    slot.name = name;
}

int Scene::SetSprites(std::string_view rawList) {
    const std::string list = sjis::UpperCase(rawList);
    for (int i = 0; i < kSpritePositions; ++i) {
        const std::string_view field = Field(list, i);
        // "-" keeps the position's present name, while an empty field clears it: "-,B05" keeps
        // position 0, sets position 1 and empties the rest.
        if (field != "-") positionNames[static_cast<std::size_t>(i)] = std::string(field);
    }
    int last = -1;
    for (int i = 0; i < kSpritePositions; ++i)
        if (!positionNames[static_cast<std::size_t>(i)].empty()) last = i;
    if (last < 0) {
        spriteCount = 0;
        return 0;
    }
    int kind = 1;
    const std::string& lastName = positionNames[static_cast<std::size_t>(last)];
    // A last entry that starts with a digit is the transition, not a sprite: "B01,B02,3" gives
    // kind 3 and a count of 2. Without one the kind is 1.
    if (IsDigit(lastName[0])) {
        kind = LeadingInteger(lastName);
        spriteCount = last;
    } else {
        spriteCount = last + 1;
    }
    // A comma at the end counts as one more, empty position: "B01," gives a count of 2, so the
    // sprite stands on the left of the two-sprite layout. ListLeftAndRight relies on this.
    if (!list.empty() && list.back() == ',') spriteCount += 1;
    if (spriteCount == 1 && positionNames[0].empty()) {
        spriteCount = 0;
        parts_.state.scene.spriteList.Clear();
        return kind;
    }
    // Five names and a final comma make the count 6, so it is limited here before it serves as an
    // index.
    const int shown = std::min(spriteCount, kSpritePositions);
    // The stored list has "-" resolved and the number left out: with "B01" in position 0,
    // "-,B02,5" is stored as "B01,B02".
    std::string joined;
    for (int i = 0; i < shown; ++i) {
        if (i) joined += ',';
        joined += positionNames[static_cast<std::size_t>(i)];
    }
    parts_.state.scene.spriteList.Assign(joined);

    // Each position finds its slot; a load may evict a name another position
    // needs, so the scan starts again after every load.
    for (int loads = 0; loads <= kSpriteCacheSlots * kSpritePositions;) {
        bool loaded = false;
        for (int i = 0; i < shown && !loaded; ++i) {
            const std::string& name = positionNames[static_cast<std::size_t>(i)];
            // Composite groups take no cache slot; DrawComposite loads their parts itself.
            if (name.empty() || name[0] == '#') continue;
            const auto found = std::find_if(spriteCache.begin(), spriteCache.end(),
                                            [&](const SpriteSlot& s) { return s.name == name; });
            if (found != spriteCache.end()) {
                slotOf[static_cast<std::size_t>(i)] = static_cast<int>(found - spriteCache.begin());
                continue;
            }
            // Slots are taken in turn, whatever they hold. Five loads in a row fill all five slots
            // with names needed now, so the scan settles by then.
            LoadSpriteIntoSlot(name, spriteCache[static_cast<std::size_t>(nextSlot)]);
            nextSlot = (nextSlot + 1) % kSpriteCacheSlots;
            loaded = true;
            ++loads;
        }
        if (!loaded) break;
    }
    return kind;
}

void Scene::ReadCompositeSprites() {
    compositeLines.clear();
    if (!parts_.scripts.LoadData("_sprset")) return;
    while (auto line = parts_.scripts.data.NextLine()) {
        if (line->empty() || (*line)[0] == ';') continue;
        // Upper case, because SetSprites upper-cases the names that are looked up here.
        compositeLines.push_back(sjis::UpperCase(*line));
        // ":END" stays in the list, where it ends the last group as any other header line would.
        if (compositeLines.back() == ":END") break;
    }
}

void Scene::DrawComposite(std::string_view group, int x, int y) {
    // The group name has lost its "#": "#G1" looks for a line that is exactly ":G1".
    const std::string header = ":" + std::string(group);
    auto line = std::find(compositeLines.begin(), compositeLines.end(), header);
    if (line == compositeLines.end()) return;
    int shift = 0;  // minus half the width of the last part drawn without offsets
    int parts = 0;
    for (++line; line != compositeLines.end() && parts < kMaxCompositeParts; ++line, ++parts) {
        if (!line->empty() && (*line)[0] == ':') break;
        const std::string name(Field(*line, 0));
        parts_.pictures.Load(name, partImage_);
        parts_.pictures.Load(MaskName(name), partMask_);
        // A part without a comma is centred on `x`, and its shift carries over to the parts after
        // it. With `x` at 400 and a first part 200 wide, that part starts at 300, and one with
        // offsets 20,30 starts at 400 + 20 - 100 = 320, 30 rows lower.
        if (line->find(',') == std::string::npos) {
            shift = -(partImage_.Width() / 2);
            kernels::DrawWithMask(scene, partImage_, partMask_, y, x + shift);
        } else {
            const int dx = LeadingInteger(Field(*line, 1));
            const int dy = LeadingInteger(Field(*line, 2));
            kernels::DrawWithMask(scene, partImage_, partMask_, y + dy, x + dx + shift);
        }
    }
}

}  // namespace varnok
