#pragma once

#include <cstdint>
#include <string_view>

namespace varnok {

// What an operation that runs to its end inside one command (a transition,
// a fade, a roll, a movie) needs of the game around it: the clock, sleeping,
// and keeping the window's messages (input, the 55 ms timer) flowing while
// it waits, as the message loop would.
class BlockingHost {
  public:
    virtual ~BlockingHost() = default;
    virtual std::uint64_t NowMs() = 0;
    virtual void SleepMs(std::uint32_t milliseconds) = 0;
    virtual void PumpMessages() = 0;
    // Pumps for `milliseconds`.
    virtual void WaitPumping(std::uint32_t milliseconds) = 0;
    // The window has closed: a long operation leaves at once.
    virtual bool Closed() const = 0;
    // Asks to close the window, as its close button does.
    virtual void AskToClose() = 0;
    // After a scene change: when the player tried to close the window
    // meanwhile, the quit question is asked now. Returns true when the
    // script line that changed the scene must end the interpreter's pass
    // (a click or a close request cut the change short).
    virtual bool AfterSceneChange() = 0;
    // A blocking operation named `name` (a string literal: "transition",
    // "flash", ...) starts or ends; see BlockingScope.
    virtual void BlockingStarted(std::string_view name) = 0;
    virtual void BlockingEnded() = 0;
};

// Names the blocking operation that runs for the scope's lifetime, so that
// whoever looks at the game meanwhile (the state dump) can tell what holds
// it. Scopes nest (a flash waits, a scroll runs a transition); the outermost
// names what runs.
class BlockingScope {
  public:
    BlockingScope(BlockingHost& host, std::string_view name) : host_(host) {
        host_.BlockingStarted(name);
    }
    ~BlockingScope() { host_.BlockingEnded(); }
    BlockingScope(const BlockingScope&) = delete;
    BlockingScope& operator=(const BlockingScope&) = delete;

  private:
    BlockingHost& host_;
};

}  // namespace varnok
