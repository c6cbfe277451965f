/*
 * Builds test data for the save formats: Shift-JIS text from UTF-8 literals, and one slot with
 * marked values in its blocks. The marks often sit at the first and last elements of an array, so
 * that a block read or written at a shifted offset shows up as a changed value.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/ShiftJis.hpp"
#include "save/format/SlotFile.hpp"
#include "save/format/SystemData.hpp"

namespace varnok::testing {

// The conversion result is dereferenced unchecked, so the text must be one that Shift-JIS can
// hold.
inline std::string Sjis(std::string_view utf8) {
    return *sjis::FromUtf8(utf8);
}

// A slot as a game in the middle of a typed line would save it, with a few
// marked values in every block. Kept on the heap: the struct is large.
inline std::unique_ptr<SlotFile> SampleSlot() {
    auto slot = std::make_unique<SlotFile>();
    SlotFile& s = *slot;
    s.header = MakeSlotHeader({2024, 5, 6, 7, 8, 9}, Sjis("第一章"), true, "Quick Save");
    // Flags are packed eight to a byte, lowest bit first: 0x09 has bits 0 and 3 set.
    s.fFlags[0] = 0x09;  // F000, F003
    s.fFlags[1] = 0x1C;  // F010-F012
    s.reserved[3] = 7;
    s.values[0] = 1;
    s.values[999] = -5;
    s.systemValues[0] = 3;
    s.systemValues[199] = 250;
    s.readMarks[0] = 0x02;  // mark 1
    s.readMarks[10239] = 0x80;
    // Byte 1249, bit 7: 1249 * 8 + 7 = 9999.
    s.tFlags[1249] = 0x80;  // T9999
    s.state.callDepth = 2;
    // Two positions for a call depth of 2, matched by the two return script names below.
    s.state.returnPositions = {120, 340};
    s.state.textWindowShown = 1;
    s.state.charDelay = 1;
    s.state.waitKind = 1;
    s.state.column = 14;
    s.state.row = 2;
    s.state.backlogLine = 3;
    s.state.backlogPosition = 3 * 70 + 4;
    s.state.interpreterEnabled = 1;
    s.state.linePosition = 500;
    s.state.resumePosition = 520;
    s.state.scriptSize = 4000;
    s.state.positionInLine = 6;
    s.state.pageHistoryCount = 2;
    s.state.pageBlank = 0;
    const std::string greeting = Sjis("「こんにちは」");
    std::copy(greeting.begin(), greeting.end(), s.backlog.begin() + 70);
    s.currentLine.Assign(greeting + "\\");
    s.names.returnScripts[0].Assign("MAIN");
    s.names.returnScripts[1].Assign("CHAP1");
    s.names.runningScript.Assign("CHAP1_A");
    s.names.loadedScript.Assign("CHAP1_A");
    s.names.background.Assign("BG01");
    s.names.spriteSet.Assign("CH01A,0,CH02B");
    s.names.wipePicture.Assign("WIPE2");
    s.names.recollectionReturn.Assign("KAISOU");
    s.names.loopingEffect.Assign("SEH1RAIN");
    s.names.lastVoice.Assign("V0001");
    s.names.SetSpeaker(Sjis("美咲"));
    s.strings[0].Assign(Sjis("山田"));
    s.strings[9].Assign("nine");
    std::copy(greeting.begin(), greeting.end(), s.pageCharacters[1].begin() + 2);
    // The same row and column at which the greeting starts in pageCharacters.
    s.pageColours[1][2] = 4;
    SlotPageRecord& record = s.pageHistory[1];
    record.page[0][0] = 'A';
    record.filter = 2;
    record.spriteX[9] = 300;
    record.spriteY[0] = -20;
    record.scene.Assign("BG01,CH01A");
    record.voices.Assign("V0001 V0002 ");
    record.fullScreen = 1;
    s.thumbnail[0] = 0x10;                        // pixel (0, 0) blue
    // Rows are 160 * 3 = 480 bytes, top row first, blue before red; this is index 57599, the last
    // byte of the picture.
    s.thumbnail[119 * 480 + 159 * 3 + 2] = 0xEE;  // pixel (159, 119) red
    return slot;
}

}  // namespace varnok::testing
