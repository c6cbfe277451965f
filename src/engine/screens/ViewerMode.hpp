#pragma once

#include <string_view>

#include "engine/screens/Screen.hpp"
#include "state/CallStack.hpp"
#include "state/GameState.hpp"

namespace varnok {

class Engine;

// Screen mode 6 while the CG viewer is open: the pointer and clicks go to
// the viewer, the idle passes fade its highlights. A scene of a scene list
// is replayed in the story (extra mode 1) and `vend`, `exit` or `end` at
// call depth 0 bring the player back to the same page.
class ViewerMode final : public Screen {
  public:
    explicit ViewerMode(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "cgViewer"; }
    IdleEnd Idle(std::uint64_t passStartMs) override;
    bool MouseDown(MouseButton button, Point at) override;
    bool MouseMove(Point at) override;

    // The viewer command.
    void Open(std::string_view section);
    // The end of a scene replay; false when none runs.
    bool EndSceneReplay();
    bool Replaying() const { return replaying_; }
    // The return to the title: the viewer and any scene replay end where
    // they stand.
    void Abandon();

  private:
    void StartSceneReplay();

    Engine& engine_;
    // Where the story stood when the replay began.
    bool replaying_ = false;
    ScriptName returnScript_;
    std::int32_t returnOffset_ = 0;
    CallStack returnStack_;
};

}  // namespace varnok
