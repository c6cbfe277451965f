/*
 * Writes the running game into numbered slot files and brings it back from them. SaveSlot captures
 * the state and a thumbnail, writes the file and then saves the system data. LoadSlot has
 * ReadCheckedSlot read and validate the file, silences the running game, restores the state and
 * then rebuilds music, scene and script from it. SetFolder must come before either, since slot
 * paths are built from its folder. Both mark the engine busy while they work.
 */
#include "save/SaveSlots.hpp"

#include <cstdio>
#include <ctime>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/PictureRequest.hpp"
#include "graphics/Scene.hpp"
#include "platform/Platform.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/ScriptLoader.hpp"
#include "resources/SettingsStore.hpp"
#include "resources/format/GameConfig.hpp"
#include "save/SaveFiles.hpp"
#include "save/SaveHost.hpp"
#include "save/format/SlotFileCheck.hpp"
#include "sound/MusicStream.hpp"
#include "sound/SoundSystem.hpp"
#include "state/ShellState.hpp"
#include "text/TextParts.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

constexpr std::uint32_t kSavedNoticeMs = 500;
constexpr std::uint32_t kLoadingNoticeMs = 300;
constexpr std::uint32_t kFailureNoticeMs = 1500;
constexpr int kLoadTransition = 16;

}  // namespace

// systemData is built from the parameter, not from parts_, so it does not depend on parts_ being
// set up already. The files are held by pointer so that SetFiles can exchange them; the caller
// keeps them alive.
SaveSlots::SaveSlots(const Parts& parts, SaveFiles& files)
    : systemData({parts.state, parts.config, parts.platform.Settings(), parts.diagnostics}),
      parts_(parts),
      files_(&files) {}

void SaveSlots::SetFolder(const std::filesystem::path& folder) {
    folder_ = folder;
    // This test also creates a missing folder, so it comes before the other uses of the folder. An
    // empty result means that files can be written.
    folderProblem = SaveFolderProblem(folder_);
    systemData.SetFolder(folder_, *files_, !folderProblem.empty());
    RemoveStaleSaveTemporaries(folder_);
    RemoveStaleSaveTemporaries(folder_ / "save");
    if (!folderProblem.empty())
        parts_.diagnostics.Warning("saved games cannot be written to \"" + folder_.string() +
                                   "\": " + folderProblem);
}

void SaveSlots::SetFiles(SaveFiles& files) {
    files_ = &files;
    systemData.SetFolder(folder_, files, !folderProblem.empty());
}

// Slot 7 gives "save07.dat". The number is not checked here; SaveSlot and ReadCheckedSlot check
// theirs before any file access.
std::filesystem::path SaveSlots::SlotPath(int slot) const {
    char name[16];
    std::snprintf(name, sizeof name, "save%02d.dat", slot);
    return folder_ / "save" / name;
}

SaveTime SaveSlots::LocalTime() const {
    const std::time_t now = static_cast<std::time_t>(parts_.platform.WallClockSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    // The tm fields count years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

void SaveSlots::RememberSlot(int slot) {
    if (slot > kLastRememberedSlot) return;
    parts_.settings.lastSaveSlot = slot;
    auto key = parts_.platform.Settings().Open(parts_.config.makerRegistryPath);
    key->WriteInteger(parts_.config.gameId, "LastSaveSlot", slot);
}

bool SaveSlots::SaveSlot(int slot, bool quiet, std::string_view comment) {
    Variables& v = parts_.state.variables;
    if (!quiet) {
        // Auto mode goes off before CaptureSlot reads the state below.
        v.S(SystemValue::AutoSpeed) = 0;
        v.S(SystemValue::AutoButton) = 0;
    }
    const std::filesystem::path path = SlotPath(slot);
    // Failures are reported even for a quiet save, and lastSavedSlot keeps its old value.
    auto fail = [&](const std::string& why) {
        parts_.diagnostics.Warning("cannot save \"" + path.string() + "\": " + why);
        parts_.host.ShowSaveNotice(kSaveFailedNotice, kFailureNoticeMs);
        return false;
    };
    if (slot < 1 || slot > kQuickSaveSlot) return fail("no such slot");
    // SetFolder tests only the folder above, so "save" is created here when needed.
    if (const std::string error = files_->MakeFolder(path.parent_path()); !error.empty())
        return fail(error);

    // The old value is put back at the end rather than false, so a save made while the engine is
    // already busy leaves it busy.
    const bool wasBusy = parts_.shell.engineBusy;
    parts_.shell.engineBusy = true;
    if (!quiet && slot <= kSlotsWithSounds) parts_.sound.PlaySoundByName("SSE05");

    auto file = std::make_unique<SlotFile>();
    std::array<std::uint8_t, kThumbnailWidth * kThumbnailHeight * 3> thumbnail{};
    MakeThumbnail(parts_.scene.scene, thumbnail);
    SlotCapture capture;
    capture.time = LocalTime();
    capture.comment = comment;
    capture.choicesPending = parts_.shell.choiceMode != ChoiceMode::None;
    capture.choiceLineOffset = parts_.state.script.lineOffset;
    capture.thumbnail = thumbnail;
    CaptureSlot(parts_.state, extras, capture, *file);
    // The error is held back until the system data is saved and engineBusy restored; returning at
    // once would leave the engine marked busy.
    const std::string error = files_->Write(path, SerializeSlotFile(*file));
    systemData.Save(false);
    parts_.shell.engineBusy = wasBusy;
    if (!error.empty()) return fail(error);

    if (!quiet) parts_.host.ShowSaveNotice(kSavedNotice, kSavedNoticeMs);
    lastSavedSlot = slot;
    RememberSlot(slot);
    return true;
}

bool SaveSlots::QuickSave() {
    return SaveSlot(kQuickSaveSlot, false, "Quick Save");
}

std::unique_ptr<SlotFile> SaveSlots::ReadCheckedSlot(int slot) {
    if (slot < 1 || slot > kQuickSaveSlot) return nullptr;
    const std::filesystem::path path = SlotPath(slot);
    const auto bytes = files_->Read(path);
    if (!bytes) return nullptr;  // an empty slot
    auto refuse = [&](const std::string& why) -> std::unique_ptr<SlotFile> {
        parts_.diagnostics.Warning("cannot load \"" + path.string() + "\": " + why);
        parts_.host.ShowSaveNotice(kBrokenSlotNotice, kFailureNoticeMs);
        return nullptr;
    };
    std::string error;
    auto parsed = ParseSlotFile(*bytes, &error);
    if (!parsed) return refuse(error);
    auto file = std::make_unique<SlotFile>(std::move(*parsed));
    // The script is read once here to learn its size: offsets past the end
    // of the script as the archives hold it now would run off the buffer.
    std::optional<std::int32_t> scriptSize;
    SlotCheckOptions options;
    // Besides answering the validation, this callback records the script's size, which the
    // position test below needs.
    options.scriptExists = [&](std::string_view name) {
        if (const auto script = parts_.scripts.Read(name))
            scriptSize = static_cast<std::int32_t>(script->size());
        return scriptSize.has_value();
    };
    const auto problems = ValidateSlotFile(*file, options);
    if (!problems.empty()) return refuse(problems.front().field + ": " + problems.front().reason);
    const SlotState& s = file->state;
    // A position equal to the size still passes: with a script of 5000 bytes, 5000 is accepted and
    // 5001 refused. Without a recorded size the test is skipped.
    if (scriptSize && (s.resumePosition > *scriptSize || s.linePosition > *scriptSize))
        return refuse("the script \"" + std::string(file->names.loadedScript.View()) +
                      "\" is shorter than the saved position");
    return file;
}

bool SaveSlots::LoadSlot(int slot, bool quiet) {
    // The slot is checked before the running game is touched, so an empty or refused one leaves
    // the game as it was.
    const std::unique_ptr<SlotFile> file = ReadCheckedSlot(slot);
    if (!file) return false;
    GameState& state = parts_.state;
    ShellState& shell = parts_.shell;
    Variables& v = state.variables;

    parts_.sound.StopAllSounds();
    parts_.sound.StopLoopEffect();
    state.textWindowOpen = false;
    parts_.host.StopSkipAndAutoForLoad();
    parts_.host.CancelChoicesForLoad();
    shell.engineBusy = true;
    state.pacing.interpreterEnabled = false;

    // What the running game has read and unlocked survives the load.
    systemData.Save(false);

    parts_.music.StopMusic();
    v.S(SystemValue::MusicPlaying) = 0;
    if (slot <= kSlotsWithSounds) parts_.sound.PlaySoundByName("SSE06");
    if (!quiet) parts_.host.ShowSaveNotice(kLoadingNotice, kLoadingNoticeMs);

    // This overwrites the state, so whatever must not come from the slot is set after it.
    RestoreSlot(*file, state, extras);
    v.S(SystemValue::AutoSpeed) = 0;
    v.S(SystemValue::AutoButton) = 0;
    v.S(SystemValue::SkipButton) = 0;
    shell.skipMode = 0;
    shell.choiceMode = ChoiceMode::None;
    // LoadSavedScript starts the script from its beginning, so these three values are taken from
    // the restored state now and put back after that call. Reading them later could lose the saved
    // position.
    const bool interpreterEnabled = state.pacing.interpreterEnabled;
    const bool needLine = state.script.needLine;
    const std::int32_t resume = state.script.readOffset;

    // The player's name is the installation's, not the saved game's.
    v.strings[0].Assign(parts_.settings.playerName);
    v.strings[1].Assign(parts_.settings.playerName2);
    v.S(SystemValue::NamesChanged) = parts_.settings.namesChanged ? 1 : 0;

    // The slot's read marks join the system data's.
    systemData.Save(false);

    // After the restore this value names the saved track. It is cleared before Music is called, so
    // the call meets a state in which nothing plays.
    const std::int32_t track = v.S(SystemValue::MusicPlaying);
    if (track != 0) {
        v.S(SystemValue::MusicPlaying) = 0;
        parts_.music.Music(track);
    }
    RebuildScene();

    // A copy: loading writes the name it was given into the same field.
    parts_.host.LoadSavedScript(std::string(state.script.lastLoadedName.View()));
    state.script.needLine = needLine;
    state.pacing.interpreterEnabled = interpreterEnabled;
    state.script.readOffset = resume;

    // Looked up only now, as both the marks and the mark number must be the restored ones.
    parts_.typing.readFlag = state.readMarks.Test(v.S(SystemValue::ReadMarkNumber));
    if (!parts_.typing.readFlag) shell.skipMode = 0;

    if (!state.loopEffectName.Empty()) {
        const std::string name = sjis::UpperCase(state.loopEffectName.View());
        if (parts_.sound.CategoryAllows(name)) parts_.sound.PlaySoundByName(name);
    }
    shell.engineBusy = false;
    parts_.host.RefreshCommandAvailability();
    // Refused slots return much earlier, so they change neither lastLoadedSlot nor loadCount.
    lastLoadedSlot = slot;
    ++loadCount;
    return true;
}

void SaveSlots::RebuildScene() {
    GameState& state = parts_.state;
    Scene& scene = parts_.scene;
    const bool deferPresent = state.scene.deferPresent;
    // Loaded only: the one present below shows everything at once.
    state.scene.deferPresent = true;
    PictureRequest background;
    background.name = std::string(state.scene.background.View());
    if (!background.name.empty()) scene.ShowBackground(background);
    const std::string overlay(state.scene.overlay.View());
    // "OFF" in any letter case stands for no overlay and must not be loaded as a picture name.
    if (!overlay.empty() && !sjis::EqualsIgnoreCase(overlay, "OFF"))
        parts_.pictures.Load(overlay, scene.overlay);
    scene.SetSprites(std::string(state.scene.spriteList.View()));
    // The caller's setting goes back before the present, so the forced deferral covers only the
    // loading steps above.
    state.scene.deferPresent = deferPresent;
    parts_.textWindow.InvalidateWindowImage();
    scene.PresentScene(kLoadTransition);
}

}  // namespace varnok
