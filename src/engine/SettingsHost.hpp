/*
 * Forwards the settings dialog's callbacks to one running engine. The host keeps only a reference,
 * so the engine must outlive it, and the dialog can work through the SettingsDialogHost interface
 * without knowing the Engine type.
 */
#pragma once

#include "ui/SettingsDialog.hpp"

namespace varnok {

class Engine;

// What the settings dialog changes in the running engine.
class EngineSettingsHost final : public SettingsDialogHost {
  public:
    explicit EngineSettingsHost(Engine& engine) : engine_(engine) {}

    void StoreInteger(std::string_view name, int value) override;
    void StoreText(std::string_view name, std::string_view value) override;
    void SetMasterVolume(int volume) override;
    void ApplyVolumes() override;
    void RestartMusic() override;
    void ApplyFont() override;
    void PlayVoiceSample() override;
    void SetAutoSpeed(int speed) override;
    void SetValueVariable(int index, int value) override;

  private:
    Engine& engine_;
};

}  // namespace varnok
