#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Platform.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace varnok::fuzz {

// How much one fuzzed run may do before the engine is told to end, as a
// termination signal would: the virtual clock, the frames presented and the
// calls into the platform (which a loop that never lets the clock move still
// makes). All three are counts, so a run ends at the same point every time.
struct RunBudget {
    std::uint64_t virtualMs = 0;
    int presents = 0;
    std::uint64_t platformCalls = 0;
};

// The headless platform seen through a budget: every call goes to `inner`,
// and TerminationRequested turns true once the budget is spent.
class BoundedPlatform final : public Platform {
  public:
    BoundedPlatform(HeadlessPlatform& inner, RunBudget budget)
        : inner_(inner), budget_(budget), startMs_(inner.NowMs()) {}

    bool Spent() const {
        return inner_.presentCount >= budget_.presents || calls_ >= budget_.platformCalls ||
               inner_.NowMs() - startMs_ >= budget_.virtualMs;
    }

    std::uint64_t NowMs() override { return Counted().NowMs(); }
    void SleepMs(std::uint32_t milliseconds) override { Counted().SleepMs(milliseconds); }
    std::uint32_t WallClockSeconds() override { return Counted().WallClockSeconds(); }
    std::string LoginName() override { return Counted().LoginName(); }
    bool PollEvent(InputEvent& event) override { return Counted().PollEvent(event); }
    bool WaitEvent(std::uint32_t timeoutMs) override { return Counted().WaitEvent(timeoutMs); }
    void Present(const Surface& display, Rect area) override { Counted().Present(display, area); }
    void SetTitle(std::string_view utf8Title) override { Counted().SetTitle(utf8Title); }
    Size DesktopSize() override { return Counted().DesktopSize(); }
    Point WindowPosition() override { return Counted().WindowPosition(); }
    Size WindowSize() override { return Counted().WindowSize(); }
    void MoveWindow(Point topLeft) override { Counted().MoveWindow(topLeft); }
    bool SetWindowLayout(WindowLayout layout) override { return Counted().SetWindowLayout(layout); }
    bool Confirm(std::string_view utf8Text, std::string_view utf8Caption) override {
        return Counted().Confirm(utf8Text, utf8Caption);
    }
    void ShowError(std::string_view utf8Text, std::string_view utf8Caption) override {
        Counted().ShowError(utf8Text, utf8Caption);
    }
    void RunModalDialog(DialogModel& dialog, const std::function<void()>& keepRunning) override {
        Counted().RunModalDialog(dialog, keepRunning);
    }
    void ShowPopupMenu(DialogModel& menu, Point at,
                       const std::function<void()>& keepRunning) override {
        Counted().ShowPopupMenu(menu, at, keepRunning);
    }
    bool HasAudioOutput() override { return Counted().HasAudioOutput(); }
    std::unique_ptr<AudioDevice> OpenAudio(AudioSource& source,
                                           std::uint32_t preferredRate) override {
        return Counted().OpenAudio(source, preferredRate);
    }
    bool TerminationRequested() override { return Spent() || Counted().TerminationRequested(); }
    void SetCursorImage(const CursorImage* image) override { Counted().SetCursorImage(image); }
    bool WindowHasFocus() override { return Counted().WindowHasFocus(); }
    SettingsStore& Settings() override { return inner_.Settings(); }

  private:
    HeadlessPlatform& Counted() {
        calls_ += 1;
        return inner_;
    }

    HeadlessPlatform& inner_;
    RunBudget budget_;
    std::uint64_t startMs_;
    std::uint64_t calls_ = 0;
};

}  // namespace varnok::fuzz
