#pragma once

#include <span>
#include <string_view>

struct ImGuiInputTextCallbackData;

namespace varnok {

// What the dialogs' edit lines share.

// An ImGui character filter that refuses a typed or pasted character
// Shift-JIS cannot hold, so the edit line keeps its text.
int RefuseNonShiftJis(ImGuiInputTextCallbackData* data);

// Puts UTF-8 `text` into an edit line's zero-filled buffer, cut to leave
// room for its NUL.
void LoadEditBuffer(std::span<char> buffer, std::string_view utf8Text);

}  // namespace varnok
