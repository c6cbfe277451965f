#include "graphics/cursors/AnimatedCursors.hpp"

#include <cstdio>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "graphics/movie/MoviePath.hpp"
#include "platform/Platform.hpp"

namespace varnok {

namespace {

// Twelve frames of 256 x 256 RGBA fit well inside this.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

}  // namespace

void AnimatedCursors::Load(const std::filesystem::path& gameFolder) {
    // Most games have no cursor folder, and looking for each of its files
    // would list the game folder once a file.
    const bool hasFolder = ResolveGameSubfolder(gameFolder, "icon").has_value();
    for (int i = 0; i < kCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "icon\\MSCUR%02d.ani", i + 1);
        auto& cursor = cursors_[static_cast<std::size_t>(i)];
        cursor.reset();
        if (!hasFolder) continue;
        // The same lookup as movies: inside the game folder, any letter case.
        const auto path = ResolveMoviePath(gameFolder, name);
        if (!path) continue;
        std::error_code failed;
        const auto size = std::filesystem::file_size(*path, failed);
        std::string error = "it cannot be read";
        if (!failed && size > kMaxFileBytes) {
            error = "it is too large for a cursor";
        } else if (const auto bytes = failed ? std::nullopt : ReadWholeFile(*path)) {
            cursor = ReadAniCursor(*bytes, &error);
        }
        if (!cursor || cursor->frames.empty() || cursor->sequence.empty()) {
            cursor.reset();
            diagnostics_.Warning(std::string("cursor ") + name +
                                 " is left as the system arrow: " + error);
        }
    }
}

bool AnimatedCursors::Loaded(int number) const {
    return number >= 1 && number <= kCount && cursors_[static_cast<std::size_t>(number - 1)];
}

void AnimatedCursors::Select(int number, std::uint64_t nowMs) {
    if (!Loaded(number)) number = 0;
    if (number == selected_) return;
    selected_ = number;
    step_ = 0;
    stepStartMs_ = nowMs;
    ShowStep();
}

void AnimatedCursors::ShowStep() {
    if (selected_ == 0) {
        platform_.SetCursorImage(nullptr);
        return;
    }
    const AniCursor& cursor = *cursors_[static_cast<std::size_t>(selected_ - 1)];
    const std::size_t frame = cursor.sequence[step_].frame;
    platform_.SetCursorImage(frame < cursor.frames.size() ? &cursor.frames[frame] : nullptr);
}

void AnimatedCursors::Tick(std::uint64_t nowMs) {
    if (selected_ == 0) return;
    const AniCursor& cursor = *cursors_[static_cast<std::size_t>(selected_ - 1)];
    if (cursor.sequence.size() < 2) return;
    bool moved = false;
    // A step of no length would never end: it counts as one timer tick.
    for (int guard = 0; guard < 64; ++guard) {
        const std::uint32_t length = cursor.sequence[step_].durationMs;
        if (nowMs < stepStartMs_ + (length == 0 ? 1 : length)) break;
        stepStartMs_ += length == 0 ? 1 : length;
        step_ = (step_ + 1) % cursor.sequence.size();
        moved = true;
    }
    if (nowMs > stepStartMs_ + 60000) stepStartMs_ = nowMs;
    if (moved) ShowStep();
}

}  // namespace varnok
