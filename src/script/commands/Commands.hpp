#pragma once

#include "script/CommandDispatcher.hpp"

namespace varnok::commands {

// Control flow.
int Go(Engine& engine, const CommandCall& call);
int If(Engine& engine, const CommandCall& call);
int ComputedJump(Engine& engine, const CommandCall& call);
int Switch(Engine& engine, const CommandCall& call);
int Call(Engine& engine, const CommandCall& call);
int End(Engine& engine, const CommandCall& call);
int Chain(Engine& engine, const CommandCall& call);
int Calc(Engine& engine, const CommandCall& call);
int BackTo(Engine& engine, const CommandCall& call);
int Sleep(Engine& engine, const CommandCall& call);

// Game state and modes.
int GameInit(Engine& engine, const CommandCall& call);
int GameClear(Engine& engine, const CommandCall& call);
int String(Engine& engine, const CommandCall& call);
int Break(Engine& engine, const CommandCall& call);
int Title(Engine& engine, const CommandCall& call);
int ExitGame(Engine& engine, const CommandCall& call);
int Rec(Engine& engine, const CommandCall& call);
int ExitExtraMode(Engine& engine, const CommandCall& call);

// Screen.
int Special(Engine& engine, const CommandCall& call);

// Text.
int Mark(Engine& engine, const CommandCall& call);
int Map(Engine& engine, const CommandCall& call);

// Sound.
int WaitVoiceEnd(Engine& engine, const CommandCall& call);

// Reads leading blanks, an optional sign and the digits at the start of
// `text`; 0 when there are none. Several commands' arguments start at the
// blank after their keyword.
int LeadingInteger(std::string_view text);

}  // namespace varnok::commands
