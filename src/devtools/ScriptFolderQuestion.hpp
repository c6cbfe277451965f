#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DialogModel.hpp"

namespace varnok {

// Asks for the folder of the script sources: a folder name typed into one
// line (starting at the current folder); OK takes it, creating the folder
// when it does not exist yet.
class ScriptFolderQuestion final : public DialogModel {
  public:
    static constexpr std::string_view kCaption = "Script folder";
    static constexpr std::string_view kPrompt = "Folder of the script sources (.S):";

    explicit ScriptFolderQuestion(std::string startFolder) : folder_(std::move(startFolder)) {}

    std::string_view Title() const override { return kCaption; }
    int ClientWidth() const override { return 420; }
    int ClientHeight() const override { return 90; }
    bool Done() const override { return done_; }
    void Accept() override;
    void Cancel() override { done_ = true; }

    const std::string& Folder() const { return folder_; }
    void SetFolder(std::string_view folder) { folder_ = folder; }
    // The folder chosen, or nullopt when cancelled (or not yet answered).
    const std::optional<std::string>& Chosen() const { return chosen_; }
    // Why OK was refused (the folder cannot be made), or empty.
    const std::string& Problem() const { return problem_; }

  private:
    std::string folder_;
    std::optional<std::string> chosen_;
    std::string problem_;
    bool done_ = false;
};

}  // namespace varnok
