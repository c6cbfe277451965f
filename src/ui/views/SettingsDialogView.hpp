#pragma once

#include <cstdint>
#include <optional>

#include "platform/sdl/DialogViews.hpp"
#include "ui/SettingsControls.hpp"

namespace varnok {

class SettingsDialog;

// The settings dialog's pages as tabs of Dear ImGui controls, built from the
// dialog's control table, with the font list, the buttons and a sample line
// that types out at the chosen text and auto speed.
class SettingsDialogView final : public DialogView {
  public:
    explicit SettingsDialogView(SettingsDialog& model);

    std::string Texts() const override;
    void DrawClient(float scale) override;
    void OnReturn() override;

  private:
    void DrawPage(SettingsPage page, float scale);
    void DrawControl(const ControlSpec& control, float scale);
    void DrawTextExtras(float scale);

    SettingsDialog& model_;
    SettingsPage shownPage_ = SettingsPage::System;
    // The page last told to the model, and one the model asked for that
    // ImGui has not brought to the front yet.
    SettingsPage reportedPage_ = SettingsPage::System;
    std::optional<SettingsPage> pendingPage_;
    std::uint64_t previewStartMs_ = 0;
};

}  // namespace varnok
