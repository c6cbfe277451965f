#pragma once

#include <string_view>

namespace varnok::script_editor_texts {

// The captions of the script editor and its edit-log dialog (Shift-JIS).
inline constexpr std::string_view kEditorCaption = "Script Editor";
inline constexpr std::string_view kSave = "\x95\xdb\x91\xb6";           // "保存"
inline constexpr std::string_view kClose = "\x95\xc2\x82\xb6\x82\xe9";  // "閉じる"
inline constexpr std::string_view kCancel =
    "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b";  // "キャンセル"
inline constexpr std::string_view kInsert = "\x96\x84\x82\xdf\x8d\x9e\x82\xdd";  // "埋め込み"
inline constexpr std::string_view kSearch = "\x8c\x9f\x8d\xf5";                  // "検索"
// "10行前からスタート"
inline constexpr std::string_view kTenLinesBack =
    "\x31\x30\x8d\x73\x91\x4f\x82\xa9\x82\xe7\x83\x58\x83\x5e\x81\x5b\x83\x67";
// "申し送り事項": what the edit log's note box shows while empty.
inline constexpr std::string_view kNoteHint = "\x90\x5c\x82\xb5\x91\x97\x82\xe8\x8e\x96\x8d\x80";

// The placement buttons: "BG", "１体", "左", "右" and three without caption.
inline constexpr std::string_view kPlacementCaptions[] = {
    "BG", "\x82\x50\x91\xcc", "\x8d\xb6", "\x89\x45", "", "", "",
};

// The edit log's category boxes, in the order of the category bits: "絵",
// "コマンド", "変数", "文章", "分岐等", "その他".
inline constexpr std::string_view kCategoryCaptions[] = {
    "\x8a\x47",         "\x83\x52\x83\x7d\x83\x93\x83\x68", "\x95\xcf\x90\x94",
    "\x95\xb6\x8f\xcd", "\x95\xaa\x8a\xf2\x93\x99",         "\x82\xbb\x82\xcc\x91\xbc",
};

}  // namespace varnok::script_editor_texts
