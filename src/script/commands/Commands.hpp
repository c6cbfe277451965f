/*
 * Declares the functions that carry out script commands, all with one signature so that a single
 * table can hold them. A handler receives the engine, which carries all lasting state, and the
 * call, which offers the whole line, the text from the argument offset on and, for some commands,
 * a form worked out beforehand. Its result steers the interpreter: kContinue lets it go on, kStop
 * makes it pause, and kRunAgain asks for the line buffer to be handled as a new command.
 */
#pragma once

#include "core/Decimal.hpp"
#include "script/CommandDispatcher.hpp"

namespace varnok::commands {

// The handlers of the 65 commands, in their table.
const CommandTable& Table();

// Control flow.
int Go(Engine& engine, const CommandCall& call);
// Can return kRunAgain, after writing the guarded command into the script's line buffer; views
// into that buffer taken before the call then show the new text.
int If(Engine& engine, const CommandCall& call);
// Works by moving the script's readOffset, and returns kContinue whether or not a block was found.
int ComputedJump(Engine& engine, const CommandCall& call);
int Switch(Engine& engine, const CommandCall& call);
int Call(Engine& engine, const CommandCall& call);
int End(Engine& engine, const CommandCall& call);
int Chain(Engine& engine, const CommandCall& call);
int Calc(Engine& engine, const CommandCall& call);
int BackTo(Engine& engine, const CommandCall& call);
// Only sets a counter and returns kStop; the waiting itself happens outside the handler.
int Sleep(Engine& engine, const CommandCall& call);

// Choices.
int Select(Engine& engine, const CommandCall& call);
int ClickMap(Engine& engine, const CommandCall& call);

// Game state and modes.
int GameInit(Engine& engine, const CommandCall& call);
int GameClear(Engine& engine, const CommandCall& call);
int SaveCommand(Engine& engine, const CommandCall& call);
int LoadCommand(Engine& engine, const CommandCall& call);
int String(Engine& engine, const CommandCall& call);
int Break(Engine& engine, const CommandCall& call);
int Title(Engine& engine, const CommandCall& call);
int ExitGame(Engine& engine, const CommandCall& call);
int Rec(Engine& engine, const CommandCall& call);
// Serves two keywords, "exit" and "vend", so a change here affects both.
int ExitExtraMode(Engine& engine, const CommandCall& call);
int CgFull(Engine& engine, const CommandCall& call);

// Screen.
int Special(Engine& engine, const CommandCall& call);
int Gra(Engine& engine, const CommandCall& call);
int Grb(Engine& engine, const CommandCall& call);
int Bg(Engine& engine, const CommandCall& call);
int ClearSprites(Engine& engine, const CommandCall& call);
int Spr(Engine& engine, const CommandCall& call);
int Ovr(Engine& engine, const CommandCall& call);
int PartsLoad(Engine& engine, const CommandCall& call);
int PartsSet(Engine& engine, const CommandCall& call);
// Does not return until its display time has passed, unlike Sleep.
int Direct(Engine& engine, const CommandCall& call);
int Fix(Engine& engine, const CommandCall& call);
int Wipeset(Engine& engine, const CommandCall& call);

// Effects, animations and movies.
int Shake(Engine& engine, const CommandCall& call);
int Effect(Engine& engine, const CommandCall& call);
int EfxAnim(Engine& engine, const CommandCall& call);
int BgAnim(Engine& engine, const CommandCall& call);
int Manpu(Engine& engine, const CommandCall& call);
int Sprmv(Engine& engine, const CommandCall& call);
int Scroll(Engine& engine, const CommandCall& call);
int Anim(Engine& engine, const CommandCall& call);
// Returns kStop only when a movie really started.
int Movie(Engine& engine, const CommandCall& call);
int Obj(Engine& engine, const CommandCall& call);
int ChangeMeter(Engine& engine, const CommandCall& call);

// Text.
int Mark(Engine& engine, const CommandCall& call);
int Map(Engine& engine, const CommandCall& call);
int TextMode(Engine& engine, const CommandCall& call);
int OpenTextWindow(Engine& engine, const CommandCall& call);
int CloseTextWindow(Engine& engine, const CommandCall& call);
int SetTextWindowFlag(Engine& engine, const CommandCall& call);
int Voice(Engine& engine, const CommandCall& call);
int SetName(Engine& engine, const CommandCall& call);

// Screens beside the story.
int Roll(Engine& engine, const CommandCall& call);
int SelectionTreeCommand(Engine& engine, const CommandCall& call);
int Viewer(Engine& engine, const CommandCall& call);
int RecollectionCommand(Engine& engine, const CommandCall& call);
int TextScrollCommand(Engine& engine, const CommandCall& call);

// Sound.
int Music(Engine& engine, const CommandCall& call);
int Se(Engine& engine, const CommandCall& call);
int SeLoop(Engine& engine, const CommandCall& call);
int SeOff(Engine& engine, const CommandCall& call);
int WaitVoiceEnd(Engine& engine, const CommandCall& call);

}  // namespace varnok::commands
