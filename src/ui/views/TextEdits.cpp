/*
 * Filters typed characters and fills buffers for ImGui edit lines.
 */
#include "ui/views/TextEdits.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "core/ShiftJis.hpp"

namespace varnok {

int RefuseNonShiftJis(ImGuiInputTextCallbackData* data) {
    // One character takes at most four UTF-8 bytes, plus the NUL.
    char utf8[5] = {};
    ImTextCharToUtf8(utf8, data->EventChar);
    // A result of 1 makes ImGui drop the character.
    return sjis::FromUtf8(utf8) ? 0 : 1;
}

void LoadEditBuffer(std::span<char> buffer, std::string_view utf8Text) {
    if (buffer.empty()) return;
    std::fill(buffer.begin(), buffer.end(), '\0');
    std::copy_n(utf8Text.begin(), std::min(utf8Text.size(), buffer.size() - 1), buffer.begin());
}

}  // namespace varnok
