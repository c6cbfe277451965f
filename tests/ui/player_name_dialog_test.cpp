/*
 * Drives the hero's name dialog without a window, through calls that stand for typing and for its
 * buttons. The fixture owns the two name slots and a list filled by the dialog's callback, so a
 * test can compare three places: the dialog's lines, the slots and what was passed on for storing.
 * Edits stay in the lines until OK, which settles the family name first and the given name second,
 * and runs the callback once neither holds the dialog open. Names are compared as Shift-JIS bytes
 * throughout, with literals converted from UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ShiftJis.hpp"
#include "ui/PlayerNameDialog.hpp"

namespace varnok {
namespace {

std::string Sjis(const char* utf8) {
    return sjis::FromUtf8(utf8).value();
}

// One run of the dialog's callback; stored.size() therefore counts how often names were passed on.
struct Stored {
    std::string family, given;
};

// The dialog over two slots holding the hero's current name.
class PlayerNameDialogTest : public ::testing::Test {
  protected:
    PlayerNameDialogTest() {
        family.Assign(Sjis("花子"));
        given.Assign(Sjis("佐藤"));
    }

    // The dialog writes into the fixture's own slots and its callback captures the fixture, so a
    // dialog must not outlive the test that made it. The defaults, family name first, are what
    // PressDefault puts into the lines.
    PlayerNameDialog Make(PlayerNameDialog::Names defaults = {Sjis("太郎"), Sjis("山田")}) {
        return PlayerNameDialog(family, given, defaults,
                                [this](std::string_view f, std::string_view g) {
                                    // The arguments are views, so they are copied into strings
                                    // that stay valid after the callback returns.
                                    stored.push_back({std::string(f), std::string(g)});
                                });
    }

    StringSlot family, given;
    std::vector<Stored> stored;
};

TEST_F(PlayerNameDialogTest, ShowsTheSlotsAndOnlyTheFamilyNameLine) {
    PlayerNameDialog dialog = Make();
    EXPECT_EQ(dialog.Title(), Sjis("名前の変更"));
    EXPECT_EQ(PlayerNameDialog::kPrompt, Sjis("主人公の名前を入力してください。"));
    EXPECT_EQ(PlayerNameDialog::kLimitNote, Sjis("（全角４文字以内）"));
    EXPECT_EQ(PlayerNameDialog::kOkLabel, Sjis("ＯＫ"));
    EXPECT_EQ(PlayerNameDialog::kDefaultLabel, Sjis("デフォルト"));
    EXPECT_EQ(dialog.FamilyName(), Sjis("花子"));
    EXPECT_EQ(dialog.GivenName(), Sjis("佐藤"));
    // The given name is held and checked by OK even though its line is not shown, which is why
    // later tests can have it refused.
    EXPECT_FALSE(PlayerNameDialog::kGivenNameVisible);
    EXPECT_FALSE(dialog.Done());
}

TEST_F(PlayerNameDialogTest, OkAcceptsOneToFourFullWidthCharactersAndRefusesTheRest) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Length alone does not decide: 一二三a is 7 bytes, fewer than the 8 of the accepted 一二三四, yet
    // its one-byte letter gets it refused wherever such a letter stands.
    const Case cases[] = {
        {"一郎", true},        {"一", true},   {"一二三四", true},
        {"一二三四五", false}, {"abc", false}, {"一a", false},
        {"a一", false},        {"", false},    {"ｱｲ", false},  // half-width kana: one byte each
        {"一二三a", false},
    };
    for (const Case& c : cases) {
        // An accepted case overwrites the slot. Without this reset, the refusal of 一二三四五 would
        // bring back 一二三四 instead of 花子.
        family.Assign(Sjis("花子"));
        stored.clear();
        PlayerNameDialog dialog = Make();
        dialog.SetFamilyName(Sjis(c.typed));
        // Taken after the text is set, so the increase checked below comes from the refusal and
        // not from this edit.
        const auto revision = dialog.EditRevision();
        dialog.PressOk();
        EXPECT_EQ(dialog.Done(), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(family.View(), Sjis(c.typed)) << c.typed;
            ASSERT_EQ(stored.size(), 1u) << c.typed;
            EXPECT_EQ(stored[0].family, Sjis(c.typed));
            EXPECT_EQ(stored[0].given, Sjis("佐藤"));
        } else {
            // The old name comes back into the line and nothing is kept.
            EXPECT_EQ(dialog.FamilyName(), Sjis("花子")) << c.typed;
            EXPECT_GT(dialog.EditRevision(), revision) << c.typed;
            EXPECT_EQ(family.View(), Sjis("花子")) << c.typed;
            EXPECT_TRUE(stored.empty()) << c.typed;
        }
    }
}

TEST_F(PlayerNameDialogTest, DefaultThenOkStoresTheGamesNames) {
    PlayerNameDialog dialog = Make();
    dialog.PressDefault();
    EXPECT_EQ(dialog.FamilyName(), Sjis("太郎"));
    EXPECT_EQ(dialog.GivenName(), Sjis("山田"));
    EXPECT_EQ(family.View(), Sjis("花子"));  // nothing kept before OK
    dialog.PressOk();
    EXPECT_TRUE(dialog.Done());
    EXPECT_EQ(family.View(), Sjis("太郎"));
    EXPECT_EQ(given.View(), Sjis("山田"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].family, Sjis("太郎"));
    EXPECT_EQ(stored[0].given, Sjis("山田"));
}

TEST_F(PlayerNameDialogTest, ARefusedGivenNameKeepsTheNewFamilyNameAndStaysOpen) {
    PlayerNameDialog dialog = Make();
    dialog.SetFamilyName(Sjis("一郎"));
    dialog.SetGivenName("abc");
    dialog.PressOk();
    EXPECT_FALSE(dialog.Done());
    EXPECT_EQ(family.View(), Sjis("一郎"));  // the family name passed and is kept
    EXPECT_EQ(dialog.GivenName(), Sjis("佐藤"));
    EXPECT_TRUE(stored.empty());
    // The refusal put 佐藤 back into the line, so the second press finds two valid names and
    // finishes.
    dialog.PressOk();
    EXPECT_TRUE(dialog.Done());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].given, Sjis("佐藤"));
}

TEST_F(PlayerNameDialogTest, AnUnusableHiddenGivenNameDoesNotTrapTheDialog) {
    // A game whose default given name is empty: the hidden line can never
    // pass the check, so its text is kept as it is.
    given.Clear();
    PlayerNameDialog dialog = Make({Sjis("太郎"), ""});
    dialog.SetFamilyName(Sjis("一郎"));
    dialog.PressOk();
    EXPECT_TRUE(dialog.Done());
    EXPECT_EQ(family.View(), Sjis("一郎"));
    EXPECT_TRUE(given.Empty());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].given, "");
}

TEST_F(PlayerNameDialogTest, TypedTextWithoutAShiftJisFormIsRefused) {
    PlayerNameDialog dialog = Make();
    EXPECT_TRUE(dialog.SetFamilyNameUtf8("一郎"));
    EXPECT_EQ(dialog.FamilyName(), Sjis("一郎"));
    // The first character could be converted, but the text is refused as a whole and the line
    // keeps 一郎.
    EXPECT_FALSE(dialog.SetFamilyNameUtf8("一\U0001F600"));
    EXPECT_FALSE(dialog.SetFamilyNameUtf8("\xE3\x82"));  // malformed UTF-8
    EXPECT_EQ(dialog.FamilyName(), Sjis("一郎"));
    EXPECT_FALSE(dialog.SetGivenNameUtf8("\u00E9"));
    EXPECT_EQ(dialog.GivenName(), Sjis("佐藤"));
}

TEST_F(PlayerNameDialogTest, CancelKeepsTheOldNames) {
    PlayerNameDialog dialog = Make();
    dialog.SetFamilyName(Sjis("一郎"));
    // The line holds a valid name at this point, so it is the closed state alone that stops the
    // later press from storing it.
    dialog.Cancel();
    EXPECT_TRUE(dialog.Done());
    dialog.PressOk();  // a late press changes nothing
    EXPECT_EQ(family.View(), Sjis("花子"));
    EXPECT_TRUE(stored.empty());
}

// 82 is the first byte of a two-byte character, and 82 A0 is a complete one. A lone 82 fails, and
// so does one left over after a complete character.
TEST(PlayerNamePart, ADanglingLeadByteIsNoCharacter) {
    EXPECT_FALSE(PlayerNameDialog::IsValidPart("\x82"));
    EXPECT_FALSE(PlayerNameDialog::IsValidPart("\x82\xa0\x82"));
    EXPECT_TRUE(PlayerNameDialog::IsValidPart("\x82\xa0"));
}

}  // namespace
}  // namespace varnok
