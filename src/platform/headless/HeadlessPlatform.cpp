/*
 * Simulates the machine on a virtual clock that moves only when something sleeps or waits.
 * Sleeping, waiting for events and driving dialogs all go through AdvanceTo, which stops at the
 * scheduled moments on the way and lets the open audio device catch up. Input comes from a queue
 * sorted by time, and an event becomes visible once the clock has reached it. What the engine
 * shows or asks is recorded, and optional callbacks can answer in the player's place.
 */
#include "platform/headless/HeadlessPlatform.hpp"

#include <algorithm>

#include "platform/DialogModel.hpp"

namespace varnok {

void HeadlessPlatform::SleepMs(std::uint32_t milliseconds) {
    AdvanceTo(nowMs_ + milliseconds);
}

// Moments strictly before the target run; one that falls exactly on it waits for the next advance.
// With the clock at 100 and a moment at 110, sleeping 10 ms stops at 110 without running it, and
// the next sleep of 5 ms runs it at 110 before going on to 115.
void HeadlessPlatform::AdvanceTo(std::uint64_t targetMs) {
    // Once the run is over the clock stands still at its end.
    if (runOver_ || targetMs <= nowMs_) return;
    while (!moments_.empty() && *moments_.begin() < targetMs) {
        const std::uint64_t moment = *moments_.begin();
        // Taken out before the callback runs, so that the callback can add moments itself without
        // disturbing this loop.
        moments_.erase(moments_.begin());
        nowMs_ = moment;
        // What plays is heard up to the moment, as the game stands then.
        if (audio_) audio_->CatchUp(nowMs_);
        if (onMoment) onMoment(moment);
        // The callback may have ended the run; the clock then stays at this moment instead of
        // reaching the target.
        if (runOver_) return;
    }
    nowMs_ = targetMs;
    if (audio_) audio_->CatchUp(nowMs_);
}

void HeadlessPlatform::AddMoment(std::uint64_t atMs) {
    if (atMs >= nowMs_) moments_.insert(atMs);
}

// The preferred rate is ignored in favour of `audioRate`. Only one device can be open at a time:
// the caller owns it, while `audio_` merely points to it until its destructor calls AudioClosed.
std::unique_ptr<AudioDevice> HeadlessPlatform::OpenAudio(AudioSource& source, std::uint32_t) {
    if (!audioOutput || audio_ != nullptr) return nullptr;
    auto device = std::make_unique<HeadlessAudioDevice>(*this, source, audioRate);
    audio_ = device.get();
    return device;
}

void HeadlessPlatform::AudioClosed(const HeadlessAudioDevice& device) {
    if (audio_ == &device) audio_ = nullptr;
}

bool HeadlessPlatform::PollEvent(InputEvent& event) {
    if (inputs_.empty() || inputs_.front().atMs > nowMs_) return false;
    event = inputs_.front().event;
    inputs_.pop_front();
    return true;
}

bool HeadlessPlatform::WaitEvent(std::uint32_t timeoutMs) {
    const std::uint64_t deadline = nowMs_ + timeoutMs;
    // An event that is already due gives a target at or before the present, so the clock does not
    // move and the wait succeeds at once.
    const bool eventFirst = !inputs_.empty() && inputs_.front().atMs <= deadline;
    AdvanceTo(eventFirst ? inputs_.front().atMs : deadline);
    // The run may have ended at a moment before the event.
    return !inputs_.empty() && inputs_.front().atMs <= nowMs_;
}

void HeadlessPlatform::Present(const Surface& display, Rect area) {
    if (presented.Width() != display.Width() || presented.Height() != display.Height())
        presented.Resize(display.Width(), display.Height());
    // Both edges are clamped rather than the width, so an area at x = -10 that is 50 wide copies
    // columns 0 to 39, and one wholly outside copies nothing.
    const int x0 = std::clamp(area.x, 0, display.Width());
    const int x1 = std::clamp(area.x + area.width, 0, display.Width());
    const int y0 = std::clamp(area.y, 0, display.Height());
    const int y1 = std::clamp(area.y + area.height, 0, display.Height());
    CopyRect(display, x0, y0, presented, x0, y0, x1 - x0, y1 - y0);
    ++presentCount;
    if (onPresent) onPresent(presented);
}

bool HeadlessPlatform::SetWindowLayout(WindowLayout requested) {
    if (requested == WindowLayout::FullScreen && !acceptFullScreen) return false;
    layout = requested;
    if (requested == WindowLayout::BorderlessCorner) windowPosition = {0, 0};
    return true;
}

bool HeadlessPlatform::Confirm(std::string_view utf8Text, std::string_view utf8Caption) {
    questions.push_back({std::string(utf8Text), std::string(utf8Caption)});
    return confirmActor ? confirmActor(utf8Text, utf8Caption) : true;
}

void HeadlessPlatform::ShowError(std::string_view utf8Text, std::string_view utf8Caption) {
    errors.push_back({std::string(utf8Text), std::string(utf8Caption)});
}

void HeadlessPlatform::RunModalDialog(DialogModel& dialog,
                                      const std::function<void()>& keepRunning) {
    dialogTitles.emplace_back(dialog.Title());
    if (keepRunning) keepRunning();
    if (dialogActor)
        dialogActor(dialog);
    else if (dialog.DrivenByInput())
        DriveDialog(dialog, keepRunning);
    else
        dialog.Accept();
    // Whichever way the dialog was run, one left unanswered is cancelled here, so callers do not
    // get it back still waiting.
    if (!dialog.Done()) dialog.Cancel();
}

void HeadlessPlatform::DriveDialog(DialogModel& dialog, const std::function<void()>& keepRunning) {
    constexpr std::uint32_t kFrameMs = 15;
    for (;;) {
        InputEvent event;
        // Done is tested before polling, so events behind the one that closed the dialog stay
        // queued for the game.
        while (!dialog.Done() && PollEvent(event))
            dialog.TakeInput(event);
        // The run's end or a termination signal cancels a dialog still
        // open; the end's outputs were written with it open.
        if (dialog.Done() || TerminationRequested()) return;
        const bool pastEnd = holdDialogsUntilMs && nowMs_ >= *holdDialogsUntilMs;
        if ((inputs_.empty() && moments_.empty()) || pastEnd) {
            // Nothing can close the dialog any more: the run ends with it
            // open, as it would have stood in a window.
            if (holdDialogsUntilMs && nowMs_ < *holdDialogsUntilMs) {
                AdvanceTo(*holdDialogsUntilMs);
                if (keepRunning) keepRunning();
            }
            if (onDialogHeldAtEnd) onDialogHeldAtEnd(dialog);
            return;
        }
        SleepMs(kFrameMs);
        if (keepRunning) keepRunning();
    }
}

void HeadlessPlatform::Schedule(std::uint64_t atMs, const InputEvent& event) {
    // upper_bound places an event behind those with the same time, so simultaneous events are
    // delivered in the order they were scheduled.
    auto position = std::upper_bound(
        inputs_.begin(), inputs_.end(), atMs,
        [](std::uint64_t time, const TimedInput& input) { return time < input.atMs; });
    inputs_.insert(position, TimedInput{atMs, event});
}

void HeadlessPlatform::Schedule(const std::vector<TimedInput>& inputs) {
    for (const auto& input : inputs)
        Schedule(input.atMs, input.event);
}

void HeadlessPlatform::ShowPopupMenu(DialogModel& menu, Point at,
                                     const std::function<void()>& keepRunning) {
    ++menusShown;
    if (menuActor) menuActor(menu, at);
    (void)keepRunning;
}

}  // namespace varnok
