#pragma once

#include <array>
#include <string_view>

namespace varnok {

// One command keyword of the script language and where its arguments start,
// counted in bytes from the line's lead character ("@" or "*").
struct CommandKeyword {
    std::string_view keyword;  // compared with its trailing blank where it has one
    int argsAt;
};

constexpr int kCommandKeywordCount = 65;

// The 65 keywords in their fixed order; the position is the command number.
// An earlier keyword hides a later one that starts the same way ("exitgame"
// before "exit"), and one without a trailing blank also matches longer words.
inline constexpr std::array<CommandKeyword, kCommandKeywordCount> kCommandKeywords{{
    {"gra ", 5},       {"music ", 7},     {"cv ", 4},     {"go ", 4},         {"clrb", 6},
    {"select", 7},     {"clickmap ", 10}, {"switch", 8},  {"chain ", 7},      {"wait_v_end", 11},
    {"spr ", 5},       {"calc ", 6},      {"if ", 4},     {"ptset ", 7},      {"call ", 6},
    {"end", 4},        {"mode ", 6},      {"load", 5},    {"gameinit", 9},    {"grb ", 5},
    {"win_close", 10}, {"special ", 9},   {"gameclr", 8}, {"partsload ", 11}, {"movie ", 7},
    {"mark ", 6},      {"bg ", 4},        {"fix", 4},     {"sleep ", 6},      {"seltree", 9},
    {"string ", 8},    {"direct ", 8},    {"save", 5},    {"break", 6},       {"win_open", 9},
    {"title ", 7},     {"backto", 7},     {"map", 5},     {"bg_anim", 9},     {"roll ", 6},
    {"anim", 6},       {"shake", 7},      {"cjmp", 6},    {"setname", 8},     {"ovr", 5},
    {"viewer", 8},     {"se ", 4},        {"seloop ", 8}, {"seoff", 6},       {"exitgame", 9},
    {"rec", 4},        {"tw_set ", 8},    {"exit", 5},    {"obj_", 5},        {"sroll", 6},
    {"scroll ", 8},    {"kaisou", 7},     {"chgprm", 7},  {"cgfull", 7},      {"effect", 8},
    {"vend", 5},       {"manpu ", 7},     {"sprmv ", 7},  {"efxanim ", 9},    {"wipeset ", 9},
}};

// Whether `text` begins with `keyword`, comparing ASCII letters without
// regard to case.
bool KeywordMatches(std::string_view text, std::string_view keyword);

// The number of the first keyword, in table order, that `text` (a command
// line without its lead character) begins with; -1 if none.
int MatchCommandKeyword(std::string_view text);

// The command's arguments: the line from the keyword's argument position,
// empty when the line ends before it.
std::string_view CommandArguments(std::string_view line, int number);

}  // namespace varnok
