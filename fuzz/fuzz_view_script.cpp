#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "extras/ViewerLists.hpp"
#include "extras/format/ViewScript.hpp"
#include "extras/format/ViewUnlocks.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 16 << 10;

}  // namespace

// Reads the sections the game opens and walks what the viewer derives from
// them; the gallery's picture numbers must agree with the start-up list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::span<const std::uint8_t> script(data, size);
    const varnok::ViewMenuButtons shared = varnok::ReadViewMenu(script);
    const varnok::ViewerLists lists = varnok::ParseViewerLists(script);
    const auto odd = [](int n) { return n % 2 != 0; };
    for (const char* name : {"VIEW_1", "VIEW_2", "VIEW_3", "2_VIEW_1"}) {
        const auto section = varnok::ReadViewSection(script, name);
        if (!section) continue;
        const varnok::ViewMenuButtons menu = varnok::SectionMenuButtons(shared, *section);
        for (const bool marks : {false, true}) {
            const varnok::ViewUnlocks unlocks =
                varnok::ComputeViewUnlocks(*section, marks, odd, odd);
            if (const auto percent = varnok::CompletionPercent(unlocks))
                (void)varnok::PercentDigits(*percent, 0, 8);
            for (std::size_t page = 0; page < unlocks.pages.size(); ++page)
                (void)varnok::ViewHitTest(*section, menu, unlocks.pages[page],
                                          static_cast<int>(page), 100, 100);
        }
        for (const varnok::ViewPage& page : section->pages)
            for (const varnok::ViewItem& item : page.items) {
                (void)varnok::NextFullViewPicture(item, 0, odd);
                if (section->name != "VIEW_1") continue;
                for (const varnok::ViewPicture& picture : item.pictures)
                    if (picture.number >= 0 &&
                        (static_cast<std::size_t>(picture.number) >= lists.pictures.size() ||
                         lists.pictures[picture.number] != picture.name))
                        std::abort();
            }
    }
    return 0;
}
