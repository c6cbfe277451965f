#include <string>

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

namespace {

// Looping category-4 effects come in variants: the ninth character of the
// name ("1" to "5") picks one of the levels SE_LVL0 .. SE_LVL4, whose low byte
// moves the eleventh character on by that many codes.
void ApplyEffectLevel(const PlayerSettings& settings, std::string& name) {
    if (name.size() < 11 || name.compare(0, 4, "SEH4") != 0) return;
    const char selector = name[8];
    if (selector < '1' || selector > '5') return;
    const int level = settings.effectLevels[static_cast<std::size_t>(selector - '1')];
    name[10] = static_cast<char>(static_cast<std::uint8_t>(name[10]) + (level & 0xFF));
}

}  // namespace

int Music(Engine& engine, const CommandCall& call) {
    engine.music.Music(LeadingInteger(call.args));
    return kContinue;
}

int Se(Engine& engine, const CommandCall& call) {
    if (engine.shell.skipMode != 0 && engine.settings.effectCut != 0) return kContinue;
    const std::string name = sjis::UpperCase(call.args);
    if (engine.sound.CategoryAllows(name)) engine.sound.PlaySoundByName(name);
    return kContinue;
}

int SeLoop(Engine& engine, const CommandCall& call) {
    std::string name = sjis::UpperCase(call.args);
    if (!engine.sound.CategoryAllows(name)) return kContinue;
    ApplyEffectLevel(engine.settings, name);
    // Whether it loops is the archive's choice, not this command's.
    engine.sound.PlaySoundByName(name);
    return kContinue;
}

int SeOff(Engine& engine, const CommandCall&) {
    engine.sound.StopLoopEffect();
    return kContinue;
}

int WaitVoiceEnd(Engine& engine, const CommandCall&) {
    // The timer ends the wait once neither the voice nor the effect plays;
    // no click does. Without a sound device there is nothing to wait for.
    if (engine.shell.waveDevicePresent) engine.shell.voiceWait = true;
    return kStop;
}

}  // namespace varnok::commands
