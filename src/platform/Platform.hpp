#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Surface.hpp"
#include "platform/AudioDevice.hpp"
#include "platform/InputEvent.hpp"

namespace varnok {

class AudioSource;
struct CursorImage;
class DialogModel;
class SettingsStore;

// How the main window sits on the desktop.
enum class WindowLayout : std::uint8_t {
    Windowed,          // 800 x 624: the toolbar strip above the screen
    BorderlessCorner,  // 800 x 600 without border or toolbar at the desktop's corner
    FullScreen,        // the screen alone, scaled to the whole desktop
};

// Everything the engine needs from the machine it runs on. The engine above
// this interface is plain C++; one implementation drives a real window (SDL),
// the other a virtual clock for tests and --headless runs.
class Platform {
  public:
    virtual ~Platform() = default;

    // Milliseconds since an arbitrary start, and sleeping.
    virtual std::uint64_t NowMs() = 0;
    virtual void SleepMs(std::uint32_t milliseconds) = 0;
    // Seconds of the wall clock, for seeding the game's random generator.
    virtual std::uint32_t WallClockSeconds();
    // The login name of the user running the game (the developer tools sign
    // their edit history with it); empty when the system knows none.
    virtual std::string LoginName();

    // Takes the next pending input event, if any.
    virtual bool PollEvent(InputEvent& event) = 0;
    // Blocks until an input event is pending (true) or `timeoutMs` have
    // passed (false), so that a waiting engine sleeps instead of polling.
    // Without a way to wait on events it just sleeps.
    virtual bool WaitEvent(std::uint32_t timeoutMs) {
        SleepMs(timeoutMs);
        return false;
    }

    // Copies `area` of the 800 x 600 display to the window and shows it.
    virtual void Present(const Surface& display, Rect area) = 0;

    // Window management. Titles and texts are UTF-8.
    virtual void SetTitle(std::string_view utf8Title) = 0;
    virtual Size DesktopSize() = 0;
    virtual Point WindowPosition() = 0;
    // The window's outer size on the desktop (what centring it needs).
    virtual Size WindowSize() { return {800, 624}; }
    virtual void MoveWindow(Point topLeft) = 0;
    // Returns false when the desktop refused the layout; the window is then
    // left as it was.
    virtual bool SetWindowLayout(WindowLayout layout) = 0;

    // Modal message boxes. Confirm shows OK and Cancel and returns true for OK.
    virtual bool Confirm(std::string_view utf8Text, std::string_view utf8Caption) = 0;
    virtual void ShowError(std::string_view utf8Text, std::string_view utf8Caption) = 0;

    // Shows `dialog` modally until it is done (answered or cancelled). While
    // it is open the platform calls `keepRunning` about every 15 ms, so that
    // the game's timer and its music go on; the game's own input handlers
    // get nothing meanwhile.
    virtual void RunModalDialog(DialogModel& dialog, const std::function<void()>& keepRunning) = 0;

    // Shows a popup menu with its top-left corner at `at` (screen
    // coordinates). A platform with a window system runs it until the player
    // chose an item or closed it, calling `keepRunning` as RunModalDialog
    // does. This default leaves the menu open and returns: the game's own
    // overlay then takes the input on the menu's rows.
    virtual void ShowPopupMenu(DialogModel& menu, Point at,
                               const std::function<void()>& keepRunning) {}

    // Whether a sound output device exists.
    virtual bool HasAudioOutput() = 0;
    // Opens the sound device for 16-bit stereo at `preferredRate`, or at the
    // rate the device offers instead (the source is set to it), and starts
    // pulling from `source`, which must outlive the device. nullptr when there
    // is no device.
    virtual std::unique_ptr<AudioDevice> OpenAudio(AudioSource& source,
                                                   std::uint32_t preferredRate) {
        return nullptr;
    }
    // Whether the process was asked to end (a termination signal): the
    // engine then ends at once, without its quit question.
    virtual bool TerminationRequested();
    // The mouse cursor over the game: `image` (kept alive by the caller until
    // the next call), or the system arrow for nullptr.
    virtual void SetCursorImage(const CursorImage* image) = 0;

    // Whether the game window is the active window of the desktop.
    virtual bool WindowHasFocus() { return true; }

    // Where the player's settings live between runs.
    virtual SettingsStore& Settings() = 0;
};

// Sleeps until `start` + `length` ms of the platform's clock; no sleep when
// that moment has passed.
void SleepUntil(Platform& platform, std::uint64_t start, std::uint64_t length);

}  // namespace varnok
