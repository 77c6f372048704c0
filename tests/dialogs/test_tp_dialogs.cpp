// SPDX-License-Identifier: GPL-3.0-or-later
// The Add Transponder and TP Setting dialogs: their checks at their bounds,
// the slot and mode bytes they store, and the texts they show again.

#include "tests/dialogs/dialog_fixture.h"

#include "dialogs/add_tp_dlg.h"
#include "dialogs/tp_setting_dlg.h"
#include "res/resource_ids.h"

#include "platform/types.h"

namespace dlgtest {
namespace {

using namespace res;

// Drives the two transponder dialogs against the tables in theDb and checks the outcome down to
// the bytes of a record. A typical test snapshots the tables, opens a dialog, types or clicks,
// presses OK or Cancel and compares theDb with the snapshot. FirstFreeSlot tells beforehand which
// slot an Add has to fill: the first with frequency 0, or -1 when the table is full. A dialog
// object lives for one test, so the rows of a case table share it, and a row that is refused
// closes the window before the next row opens it.
int FirstFreeSlot() {
    for (int i = 0; i < MAX_TPS; ++i)
        if (theDb.m_tps[static_cast<std::size_t>(i)].frequency == 0)
            return i;
    return -1;
}

class AddTpTest : public DialogTest {
protected:
    void Fill(const std::string& sat, const std::string& freq, const std::string& sr) {
        dlg.EditBox(IDC_AT_SAT_NO).Type(sat);
        dlg.EditBox(IDC_AT_FREQ).Type(freq);
        dlg.EditBox(IDC_AT_SYMBOL_RATE).Type(sr);
    }
    CAddTpDlg dlg{edits};
};

// The bounds themselves are accepted although the messages are written with "<": 940 and 14000
// pass, 939 and 14001 fail. An empty frequency or symbol rate is out of range, while an empty
// satellite number passes.
TEST_F(AddTpTest, ChecksEachFieldInOrderAtItsBounds) {
    struct Case {
        const char *sat, *freq, *sr;
        const char* message; // nullptr: accepted
    };
    const char* kFreq = "940 < freq < 14000";
    const char* kSr = "1000 < Sym_Rate < 45000";
    const Case cases[] = {
        {"", "940", "1000", nullptr}, // an empty satellite number is 0
        {"0", "14000", "45000", nullptr},
        {"60000", "12000", "27500", nullptr},
        {"60001", "12000", "27500", "0 < Sat ID< 60000"},
        {"1", "939", "27500", kFreq},
        {"1", "14001", "27500", kFreq},
        {"1", "", "27500", kFreq},
        {"1", "12000", "999", kSr},
        {"1", "12000", "45001", kSr},
        {"1", "12000", "", kSr},
        // Only the first failing field is reported.
        {"60001", "1", "1", "0 < Sat ID< 60000"},
        {"5", "1", "1", kFreq},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sat) + "/" + c.freq + "/" + c.sr);
        // Reloading undoes what an accepted row stored, so no row depends on the ones before it
        // and the snapshot is of fresh tables.
        Load();
        const std::vector<std::uint8_t> before = Tables();
        Open(dlg);
        Fill(c.sat, c.freq, c.sr);
        bool closed = PressOk(dlg);
        std::vector<std::string> messages = TakeMessages();
        // A refusal has to leave the window open with the typed text still in it and the tables
        // untouched. The window is then destroyed here, because the failed OK did not close it.
        if (c.message) {
            EXPECT_FALSE(closed);
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
            EXPECT_EQ(Tables(), before);
            EXPECT_EQ(dlg.Item(IDC_AT_FREQ).GetText(), c.freq);
            dlg.DestroyWindow();
        } else {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(messages.empty());
            EXPECT_NE(Tables(), before);
        }
    }
}

// The record holds one byte for the satellite, so 300 (0x012C) is stored as 0x2C = 44, 256 as 0
// and 60000 (0xEA60) as 0x60. The mode byte gets the polarity in bits 7..6 and 8 in the low bits:
// 0xC5 with horizontal gives 0x40 + 0x08 = 0x48, and with none chosen 0xC0 + 0x08 = 0xC8.
TEST_F(AddTpTest, WritesTheFirstFreeSlotWithTheLowByteOfTheSatelliteNumber) {
    struct Case {
        const char* sat;
        int polarity; // -1: none chosen
        std::uint8_t modeBefore, modeAfter, satIndex;
    };
    const Case cases[] = {
        {"300", 1, 0xC5, 0x48, 44}, // horizontal, aux code 8
        {"256", 2, 0x05, 0x88, 0},  // automatic
        {"3", 0, 0xFF, 0x08, 3},    // vertical
        {"7", -1, 0xC5, 0xC8, 7},   // none chosen: the slot's polarization stays
        {"60000", -1, 0x08, 0x08, 0x60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sat);
        Load();
        // A blanked slot keeps its frequency and is passed over.
        const int blanked = FirstFreeSlot();
        theDb.m_tps[static_cast<std::size_t>(blanked)].frequency = ChannelDb::Swap16(11000);
        // The second search has to come after the frequency above is set; it then finds the next
        // free slot. If there were none it would return -1, and the assertion stops the test
        // before that is used as an index.
        const int slot = FirstFreeSlot();
        ASSERT_GT(slot, blanked);
        TpRecord& tp = theDb.m_tps[static_cast<std::size_t>(slot)];
        // Marker values: byte 5 must come out as 0 and byte 7 must survive, which zeros left by
        // the load could not show.
        tp.reserved5 = 0x77;
        tp.mode = c.modeBefore;
        tp.preserved7 = 0x3C;
        // Copied after the setup and before the dialog opens, so the comparison below sees just
        // what the dialog wrote.
        const std::vector<TpRecord> tps = theDb.m_tps;
        Open(dlg);
        Fill(c.sat, "12245", "27500");
        // With -1 the combo is left alone. As dlg is shared, a polarity carried over from the row
        // before would show here: satellite 7 would end with mode 0x08 instead of 0xC8.
        if (c.polarity >= 0)
            dlg.Combo(IDC_AT_POLARITY).Choose(c.polarity);
        ASSERT_TRUE(PressOk(dlg));
        EXPECT_EQ(dlg.m_addedSlot, slot);
        // Numbers are stored high byte first: 12245 is 0x2FD5 and 27500 is 0x6B6C.
        const std::vector<std::uint8_t> want = {0x2F,       0xD5, 0x6B,        0x6C,
                                                c.satIndex, 0x00, c.modeAfter, 0x3C};
        EXPECT_EQ(BytesOf(tp), want);
        for (int i = 0; i < MAX_TPS; ++i) {
            if (i != slot) {
                ASSERT_EQ(BytesOf(theDb.m_tps[static_cast<std::size_t>(i)]),
                          BytesOf(tps[static_cast<std::size_t>(i)]))
                    << "slot " << i;
            }
        }
    }
}

TEST_F(AddTpTest, WithEverySlotInUseNothingIsWritten) {
    // Any frequency other than 0 makes a slot count as used, so filling the zero ones is enough to
    // make the table full.
    for (TpRecord& tp : theDb.m_tps)
        if (tp.frequency == 0)
            tp.frequency = ChannelDb::Swap16(10000);
    const std::vector<std::uint8_t> before = Tables();
    Open(dlg);
    Fill("1", "12000", "27500");
    EXPECT_FALSE(PressOk(dlg));
    std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("No free TP slot"), std::string::npos);
    EXPECT_EQ(Tables(), before);
    // The refused OK left the dialog open, so Cancel still has a window to close.
    EXPECT_TRUE(PressCancel(dlg));
}

// The x in "2750x0" is dropped while typing, which leaves 27500. The confirmed texts come back on
// the next opening, but the polarity does not, and the frequency "1" entered before Cancel is
// forgotten.
TEST_F(AddTpTest, ReopensWithTheTextsLastConfirmedAndNoPolarityChosen) {
    plat::ScriptedAgent::ModalAnswer add;
    add.keys = {{IDC_AT_SAT_NO, "2"}, {IDC_AT_FREQ, "11778"}, {IDC_AT_SYMBOL_RATE, "2750x0"}};
    add.choices = {{IDC_AT_POLARITY, 0}};
    add.press = plat::IDOK;
    agent.QueueModal(add);
    // Has to be asked before DoModal: once the record is stored, this slot no longer counts as
    // free.
    const int slot = FirstFreeSlot();
    ASSERT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_EQ(agent.Modals(), std::vector<std::string>{"Add Transponder"});
    EXPECT_EQ(dlg.m_addedSlot, slot);
    const TpRecord& tp = theDb.m_tps[static_cast<std::size_t>(slot)];
    EXPECT_EQ(ChannelDb::Swap16(tp.frequency), 11778);
    EXPECT_EQ(ChannelDb::Swap16(tp.symbolRate), 27500);
    EXPECT_EQ(tp.satIndex, 2);
    EXPECT_EQ(tp.mode, 0x08);

    plat::ScriptedAgent::ModalAnswer cancelled;
    cancelled.texts = {{IDC_AT_FREQ, "1"}};
    cancelled.press = plat::IDCANCEL;
    agent.QueueModal(cancelled);
    ASSERT_EQ(dlg.DoModal(), plat::IDCANCEL);

    Open(dlg);
    EXPECT_EQ(dlg.Item(IDC_AT_SAT_NO).GetText(), "2");
    EXPECT_EQ(dlg.Item(IDC_AT_FREQ).GetText(), "11778");
    EXPECT_EQ(dlg.Item(IDC_AT_SYMBOL_RATE).GetText(), "27500");
    EXPECT_EQ(dlg.Combo(IDC_AT_POLARITY).GetCurSel(), -1);
    EXPECT_EQ(dlg.Combo(IDC_AT_POLARITY).GetCount(), 3);
    EXPECT_EQ(dlg.Combo(IDC_AT_POLARITY).GetLBText(1), "Horizontal");
}

class TpSettingTest : public DialogTest {
protected:
    // TP numbers count from 1 and table indexes from 0, so TP 3 is m_tps[2]. Passing 0 would index
    // out of the table.
    TpRecord& Slot(int tpNumber) { return theDb.m_tps[static_cast<std::size_t>(tpNumber - 1)]; }
    CTpSettingDlg dlg{edits};
};

TEST_F(TpSettingTest, ChecksFrequencyThenSymbolRateAtTheirBounds) {
    struct Case {
        const char *freq, *sr;
        const char* message;
    };
    const char* kFreq = "940 < Freq < 14000";
    const char* kSr = "1000 < SymbolRate < 45000";
    const Case cases[] = {
        {"940", "1000", nullptr},  {"14000", "45000", nullptr}, {"939", "27500", kFreq},
        {"14001", "27500", kFreq}, {"", "27500", kFreq},        {"12000", "999", kSr},
        {"12000", "45001", kSr},   {"12000", "", kSr},          {"0", "0", kFreq},
    };
    // The row "0", "0" breaks both rules and shows that the frequency is reported first.
    // m_selTpNumber has to be set before Open, since the dialog fills its fields from that record.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.freq) + "/" + c.sr);
        Load();
        const std::vector<std::uint8_t> before = Tables();
        dlg.m_selTpNumber = 3;
        Open(dlg);
        dlg.EditBox(IDC_TS_FREQ).Type(c.freq);
        dlg.EditBox(IDC_TS_SYMBOL_RATE).Type(c.sr);
        bool closed = PressOk(dlg);
        std::vector<std::string> messages = TakeMessages();
        if (c.message) {
            EXPECT_FALSE(closed);
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
            EXPECT_EQ(Tables(), before);
            dlg.DestroyWindow();
        } else {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(ChannelDb::Swap16(Slot(3).frequency), std::stoi(c.freq));
            EXPECT_EQ(ChannelDb::Swap16(Slot(3).symbolRate), std::stoi(c.sr));
        }
    }
}

// Unlike adding, this keeps the low four mode bits. A new polarization replaces bits 7..6 and
// clears bits 5..4: 0x7D with Auto becomes 0x80 + 0x0D = 0x8D.
TEST_F(TpSettingTest, ShowsTheRecordAndStoresOnlyFrequencySymbolRateAndPolarization) {
    struct Case {
        std::uint8_t modeBefore;
        int tickedBefore; // 0 Ver, 1 Hor, 2 Auto, -1 none
        int press;        // radio to click, 0 for none
        std::uint8_t modeAfter;
    };
    const Case cases[] = {
        {0x30, 0, IDC_TS_AUTO, 0x80}, // the 0x30 bits are cleared
        {0x48, 1, IDC_TS_VER, 0x08},
        {0x88, 2, IDC_TS_HOR, 0x48},
        {0xC8, -1, 0, 0xC8}, // polarization 3: none ticked, mode kept
        // The choice as it opened, untouched or ticked again: the mode,
        // bits 5..4 included, stays as it was.
        {0x7D, 1, 0, 0x7D},
        {0x7D, 1, IDC_TS_HOR, 0x7D},
        {0x7D, 1, IDC_TS_AUTO, 0x8D}, // a new choice clears bits 5..4
    };
    // In the order of tickedBefore, so index k is also the polarization value; -1 matches no k and
    // expects all three unticked.
    const int ids[] = {IDC_TS_VER, IDC_TS_HOR, IDC_TS_AUTO};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.modeBefore));
        Load();
        TpRecord& tp = Slot(5);
        tp.mode = c.modeBefore;
        tp.reserved5 = 0x99;
        tp.preserved7 = 0xA7;
        const std::vector<std::uint8_t> before = BytesOf(tp);
        const std::vector<std::uint8_t> tables = Tables();
        dlg.m_selTpNumber = 5;
        Open(dlg);
        EXPECT_EQ(dlg.Item(IDC_TS_FREQ).GetText(), std::to_string(ChannelDb::Swap16(tp.frequency)));
        EXPECT_EQ(dlg.Item(IDC_TS_SYMBOL_RATE).GetText(),
                  std::to_string(ChannelDb::Swap16(tp.symbolRate)));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(dlg.Btn(ids[k]).GetCheck(), k == c.tickedBefore) << k;
        if (c.press)
            dlg.Btn(c.press).Click();
        dlg.EditBox(IDC_TS_FREQ).Type("12111");
        ASSERT_TRUE(PressOk(dlg));
        // Starting from the old bytes means that symbol rate, satellite, byte 5 and byte 7 are all
        // required to stay as they were. 12111 is 0x2F4F.
        std::vector<std::uint8_t> want = before;
        want[0] = 0x2F, want[1] = 0x4F; // 12111
        want[6] = c.modeAfter;
        EXPECT_EQ(BytesOf(tp), want);
        // Cancel after changes, and OK without changes, leave the tables as they are.
        const std::vector<std::uint8_t> now = Tables();
        Open(dlg);
        dlg.EditBox(IDC_TS_FREQ).Type("13000");
        dlg.Btn(IDC_TS_HOR).Click();
        ASSERT_TRUE(PressCancel(dlg));
        EXPECT_EQ(Tables(), now);
        Open(dlg);
        ASSERT_TRUE(PressOk(dlg));
        EXPECT_EQ(Tables(), now);
        // Guards the two comparisons above: they would also hold if the first OK had stored
        // nothing.
        EXPECT_NE(Tables(), tables);
    }
}

TEST_F(TpSettingTest, OpensModallyOnTheRecordEveryTime) {
    plat::ScriptedAgent::ModalAnswer answer;
    answer.checks = {{IDC_TS_HOR, true}};
    answer.texts = {{IDC_TS_FREQ, ""}, {IDC_TS_SYMBOL_RATE, "2750"}};
    // Keys are typed after the texts are set and add to them: "2750" plus "0" gives 27500. In the
    // emptied frequency field the letters of "11a9b50" are dropped, giving 11950.
    answer.keys = {{IDC_TS_FREQ, "11a9b50"}, {IDC_TS_SYMBOL_RATE, "0"}};
    answer.press = plat::IDOK;
    agent.QueueModal(answer);
    dlg.m_selTpNumber = 2;
    ASSERT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_EQ(agent.Modals(), std::vector<std::string>{"TP Setting"});
    EXPECT_EQ(ChannelDb::Swap16(Slot(2).frequency), 11950);
    EXPECT_EQ(ChannelDb::Swap16(Slot(2).symbolRate), 27500);
    EXPECT_EQ(ChannelDb::GetTpPolarization(Slot(2).ModeWord()), 1);
    // Another TP shows its own record, not the texts of the last opening.
    dlg.m_selTpNumber = 4;
    Open(dlg);
    EXPECT_EQ(dlg.Item(IDC_TS_FREQ).GetText(),
              std::to_string(ChannelDb::Swap16(Slot(4).frequency)));
}

} // namespace
} // namespace dlgtest
