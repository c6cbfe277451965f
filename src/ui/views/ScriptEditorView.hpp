#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/sdl/DialogViews.hpp"

struct ImGuiInputTextCallbackData;
struct SDL_Renderer;
struct SDL_Texture;

namespace varnok {

class ScriptEditor;
class Surface;

// The script editor: the memo with the source, the picture browser with its
// filters, the placement fields with the command to insert, the scene
// preview, and the edit-log dialog over them when saving. The browser and
// the preview are drawn from textures made in `renderer` (without one they
// show as grey boxes).
class ScriptEditorView final : public DialogView {
  public:
    ScriptEditorView(ScriptEditor& model, SDL_Renderer* renderer);
    ~ScriptEditorView() override;
    ScriptEditorView(const ScriptEditorView&) = delete;
    ScriptEditorView& operator=(const ScriptEditorView&) = delete;

    std::string Texts() const override;
    void DrawClient(float scale) override;
    // The modal loop keeps Return from the widgets; in the memo it breaks
    // the line, as in any editor.
    void OnReturn() override;

  private:
    void DrawTopBar(float scale, float top);
    void DrawScriptTab(float scale, float top);
    void DrawPicturesTab(float scale, float top);
    void DrawMemo(float scale, float x, float y, float width, float height);
    void DrawPlacement(float scale, float x, float y, bool compact);
    void DrawPreview(float x, float y, float width, float height);
    void DrawBrowserImage(float scale, float x, float y, float width, float height);
    void DrawEditLog(float scale);
    void DrawDiscardQuestion(float scale);
    void Upload(SDL_Texture*& texture, const Surface& surface);
    static int MemoCallback(ImGuiInputTextCallbackData* data);

    ScriptEditor& model_;
    SDL_Renderer* renderer_;
    SDL_Texture* browserTexture_ = nullptr;
    SDL_Texture* previewTexture_ = nullptr;
    int browserRevision_ = -1, previewRevision_ = -1;

    // The memo's text (UTF-8) and the widget showing it: a new generation
    // whenever the editor itself changed the text.
    std::string memo_;
    int memoRevision_ = -1;
    int memoGeneration_ = 0;
    std::size_t caret_ = 0;
    // Caret moves that scroll the memo so that a line is the fifth shown:
    // to the end, to four lines above it, to it.
    std::array<std::size_t, 3> placeCaret_{};
    int placeSteps_ = 0;
    int placeWaits_ = 0;
    bool focusMemo_ = false;
    bool newlinePending_ = false;
    bool memoActive_ = false;

    std::string folder_, command_, search_, filterName_, note_, filterProblem_;
    std::array<std::string, 8> words_;
    bool editLogShown_ = false, questionShown_ = false;
};

}  // namespace varnok
