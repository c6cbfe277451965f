#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Surface.hpp"
#include "graphics/ScreenLayers.hpp"
#include "graphics/effects/EffectParts.hpp"

namespace varnok {

// One numbered screen object: a picture whose lower half is the mask of its
// upper half, and the work area it is blended in.
struct ScreenObject {
    Surface picture;
    Surface work;  // picture width x half its height
    std::string name;
    bool loaded = false;
    // Where it was stamped onto the visible screen last, while it shows there.
    std::optional<Point> shownAt;
};

// The 32 screen objects that scripts load and stamp over the finished
// screen (obj_), and the one object buffer that collects stamps to show
// them in one update. Stamps vanish with the next screen rebuild.
class ScreenObjects final : public ScreenLayer {
  public:
    static constexpr int kCount = 32;

    explicit ScreenObjects(const EffectParts& parts) : parts_(parts) {}

    void Load(int n, std::string_view name);
    void Delete(int n);
    // Stamps object n onto the visible screen (and, with `fix`, into the
    // screen surface), then waits one frame of `waitMs` when given.
    void Set(int n, int x, int y, std::optional<int> waitMs, bool fix = false);
    // Takes object n away again: the visible screen at its place shows the
    // screen surface.
    void Erase(int n, int x, int y, std::optional<int> waitMs);
    void MakeBuffer();
    void EndBuffer();
    void ResetBuffer();
    void SetInBuffer(int n, int x, int y);
    void ShowBuffer();

    const ScreenObject* Entry(int n) const { return Valid(n) ? &objects_[n] : nullptr; }
    bool HasBuffer() const { return buffer_.Width() != 0; }

    void Compose(Surface&) override {
        for (ScreenObject& object : objects_)
            object.shownAt.reset();
    }

  private:
    static bool Valid(int n) { return n >= 0 && n < kCount; }
    // Blends object n over the `source` area at (x, y) into its work area.
    bool Stamp(int n, const Surface& source, int x, int y);
    void Wait(std::optional<int> waitMs);

    EffectParts parts_;
    std::array<ScreenObject, kCount> objects_;
    Surface buffer_;
};

}  // namespace varnok
