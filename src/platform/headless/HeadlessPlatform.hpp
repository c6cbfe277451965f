#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.hpp"
#include "platform/headless/HeadlessAudio.hpp"

namespace varnok {

struct TimedInput {
    std::uint64_t atMs = 0;
    InputEvent event;
};

// A platform without a window: a virtual clock that sleeping advances at
// once, input from a list of timed events, and the last presented frame kept
// for inspection. Deterministic, so tests and --headless runs repeat exactly.
class HeadlessPlatform final : public Platform {
  public:
    explicit HeadlessPlatform(SettingsStore& settings) : settings_(settings) {}

    std::uint64_t NowMs() override { return nowMs_; }
    void SleepMs(std::uint32_t milliseconds) override;
    std::uint32_t WallClockSeconds() override { return wallClockSeconds; }
    bool PollEvent(InputEvent& event) override;
    // The clock moves on to the next scheduled event or the timeout,
    // whichever comes first.
    bool WaitEvent(std::uint32_t timeoutMs) override;
    void Present(const Surface& display, Rect area) override;
    void SetTitle(std::string_view utf8Title) override { title = std::string(utf8Title); }
    Size DesktopSize() override { return desktop; }
    Point WindowPosition() override { return windowPosition; }
    void MoveWindow(Point topLeft) override { windowPosition = topLeft; }
    bool SetWindowLayout(WindowLayout layout) override;
    bool Confirm(std::string_view utf8Text, std::string_view utf8Caption) override;
    void ShowError(std::string_view utf8Text, std::string_view utf8Caption) override;
    // The dialog is handed to `dialogActor`, which operates it as a player
    // would. Without an actor the dialog is answered at once as if its default
    // button (OK) were pressed. A dialog the actor (or that answer) leaves
    // open is cancelled, so a run can never hang in a dialog. A dialog
    // driven by input (DialogModel::DrivenByInput) gets the scheduled events
    // instead, while the clock runs on, until they close it. When the
    // events are used up the clock still runs on while moments are pending;
    // the run's end (EndRun) cancels the dialog. With no events and no
    // moments left (or at `holdDialogsUntilMs`) it is cancelled after
    // `onDialogHeldAtEnd`.
    void RunModalDialog(DialogModel& dialog, const std::function<void()>& keepRunning) override;
    // Hands the menu to `menuActor` when there is one (it may choose an item
    // or close the menu); otherwise the menu stays open for timed input.
    void ShowPopupMenu(DialogModel& menu, Point at,
                       const std::function<void()>& keepRunning) override;
    bool HasAudioOutput() override { return audioOutput; }
    // A device only when `audioOutput` is set, at `audioRate`.
    std::unique_ptr<AudioDevice> OpenAudio(AudioSource& source,
                                           std::uint32_t preferredRate) override;
    bool WindowHasFocus() override { return windowFocused; }
    bool TerminationRequested() override {
        return terminationRequested || runOver_ || Platform::TerminationRequested();
    }
    void SetCursorImage(const CursorImage* image) override {
        cursor = image;
        cursorChanges += 1;
    }
    SettingsStore& Settings() override { return settings_; }

    // Queues input; events are delivered in time order once the clock
    // reaches them (events with equal times keep their order).
    void Schedule(std::uint64_t atMs, const InputEvent& event);
    void Schedule(const std::vector<TimedInput>& inputs);
    bool InputPending() const { return !inputs_.empty(); }

    // Moments: times at which the run looks at the game from outside. When
    // the clock is about to move past a moment, it stops there and
    // `onMoment` is called with it, wherever the engine is (idling, inside a
    // transition, a fade or a dialog), so everything the engine did up to
    // and including that time is done. No time passes in the call, which
    // must not sleep. A moment the clock has already passed is ignored.
    void AddMoment(std::uint64_t atMs);
    bool MomentsPending() const { return !moments_.empty(); }
    std::function<void(std::uint64_t atMs)> onMoment;
    // Ends the run where the clock stands: from now on the clock stands
    // still and TerminationRequested() is true, so the engine ends at once
    // whatever it is doing, and an open dialog is cancelled.
    void EndRun() { runOver_ = true; }
    bool RunOver() const { return runOver_; }

    // Called by the sound device when it closes.
    void AudioClosed(const HeadlessAudioDevice& device);

    // Test-visible state.
    Surface presented{800, 600};
    int presentCount = 0;
    std::string title;
    Size desktop{1920, 1080};
    Point windowPosition;
    WindowLayout layout = WindowLayout::Windowed;
    bool acceptFullScreen = true;
    bool audioOutput = false;
    std::uint32_t audioRate = 48000;  // what the sound device offers
    bool windowFocused = true;
    // As if a termination signal had come.
    bool terminationRequested = false;
    // The cursor shown (nullptr: the system arrow) and how often it changed.
    const CursorImage* cursor = nullptr;
    int cursorChanges = 0;
    // Every slot change of the open sound device, in order.
    std::vector<SoundCall> soundCalls;
    // With `captureAudio`, the device keeps what it mixes (stereo frames at
    // `audioRate`); otherwise it only moves the slots on.
    bool captureAudio = false;
    std::vector<std::int16_t> capturedAudio;
    std::uint32_t wallClockSeconds = 0;
    // Called after every Present with the frame now shown, so that tests can
    // look at frames in the middle of an effect.
    std::function<void(const Surface& shown)> onPresent;
    // Answers confirmation boxes; without it every question is answered OK.
    std::function<bool(std::string_view text, std::string_view caption)> confirmActor;
    // Operates modal dialogs; see RunModalDialog.
    std::function<void(DialogModel& dialog)> dialogActor;
    // Where a run ends: an input-driven dialog still open when the events
    // run out keeps the clock going until then.
    std::optional<std::uint64_t> holdDialogsUntilMs;
    // Called with such a dialog still open, at the run's end.
    std::function<void(DialogModel& dialog)> onDialogHeldAtEnd;
    // Operates popup menus; see ShowPopupMenu.
    std::function<void(DialogModel& menu, Point at)> menuActor;
    int menusShown = 0;
    // The titles (Shift-JIS) of the dialogs shown, in order.
    std::vector<std::string> dialogTitles;
    struct Box {
        std::string text, caption;
    };
    std::vector<Box> questions, errors;

  private:
    void DriveDialog(DialogModel& dialog, const std::function<void()>& keepRunning);
    // Moves the clock on to `targetMs`, stopping at every moment on the way.
    void AdvanceTo(std::uint64_t targetMs);

    SettingsStore& settings_;
    std::uint64_t nowMs_ = 0;
    std::deque<TimedInput> inputs_;
    std::set<std::uint64_t> moments_;
    bool runOver_ = false;
    HeadlessAudioDevice* audio_ = nullptr;
};

}  // namespace varnok
