#pragma once

#include "engine/screens/Screen.hpp"
#include "state/TextPage.hpp"

namespace varnok {

class Engine;
struct PageRecord;

// Screen mode 9: the page history, the recorded pages shown one by one as
// they looked, from the page before the newest record back to the 50th.
class PageHistoryMode final : public Screen {
  public:
    explicit PageHistoryMode(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "pageHistory"; }
    IdleEnd Idle(std::uint64_t) override { return IdleEnd::Rest; }
    bool MouseDown(MouseButton button, Point at) override;
    bool MouseMove(Point at) override;
    bool Wheel(int delta) override;
    bool KeyDown(Key key) override;

    // Opens on the page before the newest record; false (nothing happens)
    // before two pages have been recorded.
    bool Open();
    // +1 one page older, -1 one page newer; newer than the second newest
    // record closes the history.
    void Step(int direction);
    void Close();

    // How many records back the page shown is (2 the page before the
    // newest), 0 while closed.
    int Position() const { return position_; }
    // The ring slot of the record shown, -1 while closed.
    int ShownSlot() const { return position_ ? Slot() : -1; }

  private:
    int Recorded() const;
    int Slot() const;
    void ShowRecord(const PageRecord& record);

    Engine& engine_;
    int position_ = 0;
    std::int32_t fullScreenBefore_ = 0;
    TextPage pageBefore_;
};

}  // namespace varnok
