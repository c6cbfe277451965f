#pragma once

#include <string_view>
#include <vector>

#include "engine/screens/Screen.hpp"
#include "state/CallStack.hpp"
#include "state/GameState.hpp"

namespace varnok {

class Engine;

// Screen mode 8 while the scene recollection is open: the pointer, clicks
// and drags go to the screen, the timer runs its preview. A scene or a
// slot's playlist is played in the story (extra mode 2), each scene as the
// script "k_" + its story script; `vend`, `exit` or `end` at call depth 0
// and the menu's "シーンスキップ" go on to the next scene, "回想モード終了"
// and the end of the list come back to the screen.
class RecollectionMode final : public Screen {
  public:
    explicit RecollectionMode(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "recollection"; }
    IdleEnd Idle(std::uint64_t passStartMs) override;
    void Tick() override;
    bool MouseDown(MouseButton button, Point at) override;
    bool MouseUp(MouseButton button, Point at) override;
    bool MouseMove(Point at) override;

    // The kaisou command.
    void Open();
    // The end of a replayed scene: the next of the playlist, or (stop, or
    // none left) back to the screen. False when no scene is being replayed.
    bool EndScene(bool stop);
    bool Replaying() const { return replaying_; }
    // The return to the title: the screen and its replay end where they stand.
    void Abandon();

    // The scene menu's "登録" (add to the slot) or "確認" (play it alone).
    void SceneMenuChoice(bool play);

    const std::vector<int>& Playlist() const { return playlist_; }
    int PlaylistIndex() const { return index_; }

  private:
    void Play(const std::vector<int>& scenes, bool disableSaving = true);
    // Starts scene `index_` of the playlist; false when its script is missing.
    bool StartScene();
    void ReturnToScreen();
    void NameSlot();
    void ShowReplayEntries();

    Engine& engine_;
    std::vector<int> playlist_;
    int index_ = 0;
    bool replaying_ = false;
    // Where the script that opened the screen stood.
    ScriptName returnScript_;
    std::int32_t returnOffset_ = 0;
    CallStack returnStack_;
};

}  // namespace varnok
