/*
 * Runs @setname in a small script and checks what the name dialog leaves in the string slots, the
 * settings and S(6), the name-changed flag. A dialogActor callback plays the user; it is installed
 * before Start so that it is there whenever the command is reached, and RunFor then gives the
 * script time to open the dialog and go on.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ShiftJis.hpp"
#include "support/TestGame.hpp"
#include "ui/PlayerNameDialog.hpp"

namespace varnok {
namespace {

using test::TestGame;

std::string Sjis(const char* utf8) {
    return sjis::FromUtf8(utf8).value();
}

// "(none)" is the fallback for an absent value, so it tells a name never written from one that
// was.
std::string StoredName(TestGame& game, const char* name) {
    return game.settings.Open("Software\\Test")->ReadString("test", name, "(none)");
}

// The dialog as a player would use it: type a family name, press OK.
std::function<void(DialogModel&)> Type(const char* utf8Family) {
    // The cast is to a reference, so a dialog of another type throws instead of being passed over.
    return [utf8Family](DialogModel& model) {
        auto& dialog = dynamic_cast<PlayerNameDialog&>(model);
        dialog.SetFamilyNameUtf8(utf8Family);
        dialog.PressOk();
    };
}

TEST(SetName, ANewNameIsKeptInTheSlotsAndTheSettingsAndMarksTheNameChanged) {
    TestGame game({{"main", "@setname\n!V001=1\n"}});
    bool busyInDialog = false;
    // The actor runs while the dialog is open, which is the only time engineBusy can be seen set;
    // it is clear again after RunFor.
    game.platform().dialogActor = [&](DialogModel& model) {
        busyInDialog = game.engine().shell.engineBusy;
        Type("花子")(model);
    };
    game.Start();
    EXPECT_EQ(game.S(6), 0);
    game.engine().state.variables.S(26) = 3;  // auto mode: the dialog stops it
    game.RunFor(200);
    ASSERT_EQ(game.platform().dialogTitles.size(), 1u);
    EXPECT_EQ(game.platform().dialogTitles[0], Sjis("名前の変更"));
    EXPECT_TRUE(busyInDialog);
    EXPECT_FALSE(game.engine().shell.engineBusy);
    EXPECT_EQ(game.S(26), 0);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.S(6), 1);
    EXPECT_EQ(game.engine().state.variables.strings[0].View(), Sjis("花子"));
    // Only the family name was typed. The second slot keeps its default, yet OK writes both names
    // to the settings.
    EXPECT_EQ(game.engine().state.variables.strings[1].View(), Sjis("山田"));
    EXPECT_EQ(StoredName(game, "PlayerName"), Sjis("花子"));
    EXPECT_EQ(StoredName(game, "PlayerName2"), Sjis("山田"));
}

TEST(SetName, ARefusedNameLeavesEverythingAsItWas) {
    TestGame game({{"main", "@setname\n"}});
    game.platform().dialogActor = Type("Hanako");  // refused; the actor gives up
    game.Start();
    game.RunFor(200);
    EXPECT_EQ(game.engine().state.variables.strings[0].View(), Sjis("太郎"));
    EXPECT_EQ(game.S(6), 0);
    EXPECT_EQ(StoredName(game, "PlayerName"), "(none)");
}

TEST(SetName, DefaultThenOkClearsTheNameChangedFlag) {
    TestGame game({{"main", "@setname\n"}});
    {
        // The name must be stored before Start, which reads it: S(6) is already 1 before the
        // dialog opens, because the stored name is not the default.
        auto key = game.settings.Open("Software\\Test");
        key->WriteString("test", "PlayerName", Sjis("花子"));
    }
    game.platform().dialogActor = [](DialogModel& model) {
        auto& dialog = dynamic_cast<PlayerNameDialog&>(model);
        EXPECT_EQ(dialog.FamilyName(), Sjis("花子"));
        dialog.PressDefault();
        dialog.PressOk();
    };
    game.Start();
    EXPECT_EQ(game.S(6), 1);
    game.RunFor(200);
    EXPECT_EQ(game.S(6), 0);
    EXPECT_EQ(game.engine().state.variables.strings[0].View(), Sjis("太郎"));
    EXPECT_EQ(StoredName(game, "PlayerName"), Sjis("太郎"));
    EXPECT_EQ(StoredName(game, "PlayerName2"), Sjis("山田"));
}

// Accepting unchanged default names leaves S(6) at 0 but still writes them to the settings.
TEST(SetName, WithoutAnActorTheDialogIsAnsweredOk) {
    TestGame game({{"main", "@setname\n!V001=1\n"}});
    game.Start();
    game.RunFor(200);
    EXPECT_EQ(game.platform().dialogTitles.size(), 1u);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.S(6), 0);
    EXPECT_EQ(StoredName(game, "PlayerName"), Sjis("太郎"));
}

}  // namespace
}  // namespace varnok
