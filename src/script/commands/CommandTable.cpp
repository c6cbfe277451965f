/*
 * Binds each script keyword to the function that runs it, in one table built at compile time. A
 * row holds the keyword, the offset in the script line where its arguments start, and the handler.
 * Row order matters, because the table is checked row by row against the keyword list that the
 * tools also use, so a command added, moved or renamed here has to change there too. The rest of
 * the program gets the table by reference through commands::Table().
 */
#include <array>

#include "script/CommandDispatcher.hpp"
#include "script/commands/Commands.hpp"
#include "script/format/CommandKeywords.hpp"

namespace varnok {

namespace {

using namespace commands;

// Commands whose feature this build does not have yet carry no handler; the
// dispatcher reports them once and skips them.
constexpr CommandTable kCommands{{
    {"gra ", 5, Gra},                              // 0
    {"music ", 7, Music},                          // 1
    {"cv ", 4, commands::Voice},                   // 2
    {"go ", 4, Go},                                // 3
    {"clrb", 6, ClearSprites},                     // 4
    {"select", 7, Select},                         // 5
    {"clickmap ", 10, ClickMap},                   // 6
    {"switch", 8, Switch},                         // 7
    {"chain ", 7, Chain},                          // 8
    {"wait_v_end", 11, WaitVoiceEnd},              // 9
    {"spr ", 5, Spr},                              // 10
    {"calc ", 6, Calc},                            // 11
    {"if ", 4, If},                                // 12
    {"ptset ", 7, PartsSet},                       // 13
    {"call ", 6, Call},                            // 14
    {"end", 4, End},                               // 15
    {"mode ", 6, commands::TextMode},              // 16
    {"load", 5, LoadCommand},                      // 17
    {"gameinit", 9, GameInit},                     // 18
    {"grb ", 5, Grb},                              // 19
    {"win_close", 10, commands::CloseTextWindow},  // 20
    {"special ", 9, Special},                      // 21
    {"gameclr", 8, GameClear},                     // 22
    {"partsload ", 11, PartsLoad},                 // 23
    {"movie ", 7, Movie},                          // 24
    {"mark ", 6, Mark},                            // 25
    {"bg ", 4, Bg},                                // 26
    {"fix", 4, Fix},                               // 27
    {"sleep ", 6, Sleep},                          // 28
    {"seltree", 9, SelectionTreeCommand},          // 29
    {"string ", 8, String},                        // 30
    {"direct ", 8, Direct},                        // 31
    {"save", 5, SaveCommand},                      // 32
    {"break", 6, Break},                           // 33
    {"win_open", 9, commands::OpenTextWindow},     // 34
    {"title ", 7, Title},                          // 35
    {"backto", 7, BackTo},                         // 36
    {"map", 5, Map},                               // 37
    {"bg_anim", 9, BgAnim},                        // 38
    {"roll ", 6, Roll},                            // 39
    {"anim", 6, Anim},                             // 40
    {"shake", 7, Shake},                           // 41
    {"cjmp", 6, ComputedJump},                     // 42
    {"setname", 8, SetName},                       // 43
    {"ovr", 5, Ovr},                               // 44
    {"viewer", 8, Viewer},                         // 45
    {"se ", 4, Se},                                // 46
    {"seloop ", 8, SeLoop},                        // 47
    {"seoff", 6, SeOff},                           // 48
    {"exitgame", 9, ExitGame},                     // 49
    {"rec", 4, Rec},                               // 50
    {"tw_set ", 8, commands::SetTextWindowFlag},   // 51
    {"exit", 5, ExitExtraMode},                    // 52
    {"obj_", 5, Obj},                              // 53
    {"sroll", 6, TextScrollCommand},               // 54
    {"scroll ", 8, Scroll},                        // 55
    {"kaisou", 7, RecollectionCommand},            // 56
    {"chgprm", 7, ChangeMeter},                    // 57
    {"cgfull", 7, CgFull},                         // 58
    {"effect", 8, Effect},                         // 59
    {"vend", 5, ExitExtraMode},                    // 60
    {"manpu ", 7, Manpu},                          // 61
    {"sprmv ", 7, Sprmv},                          // 62
    {"efxanim ", 9, EfxAnim},                      // 63
    {"wipeset ", 9, Wipeset},                      // 64
}};

// The keywords and argument positions are those the tools read scripts with.
constexpr bool MatchesKeywordList(const CommandTable& table) {
    // Compares by position, so two swapped rows fail even when both lists hold the same commands.
    // The offset counts from the start of the whole line, which has one byte before the keyword:
    // in "*gra x" the keyword fills bytes 1 to 4 and the arguments start at 5, as the row for "gra
    // " says. Handlers take no part in the comparison.
    for (int i = 0; i < kCommandCount; ++i)
        if (table[i].keyword != kCommandKeywords[i].keyword ||
            table[i].argsAt != kCommandKeywords[i].argsAt)
            return false;
    return true;
}
// The count is tested first, and && stops there when it differs, so the row comparison never
// indexes a keyword list of another length. A mismatch stops the build instead of letting the game
// and the tools read the same script differently.
static_assert(kCommandCount == kCommandKeywordCount && MatchesKeywordList(kCommands));

}  // namespace

// The table is constexpr and has static storage, so the reference is good for the whole run, even
// from initialisers of other static objects, and callers can keep it without copying.
const CommandTable& commands::Table() {
    return kCommands;
}

}  // namespace varnok
