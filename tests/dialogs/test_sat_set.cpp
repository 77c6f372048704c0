// SPDX-License-Identifier: GPL-3.0-or-later
// The SAT SET dialog: the lists it fills from the record, and the fields it
// stores back.

#include "tests/dialogs/dialog_fixture.h"

#include "dialogs/sat_set_dlg.h"
#include "res/resource_ids.h"

#include "platform/types.h"

namespace dlgtest {
namespace {

using namespace res;

// Puts chosen values into a satellite record, runs the dialog over it and compares the record byte
// by byte with what is expected. The expected bytes are copied from the record before the dialog
// opens, and then only those the dialog should change are patched. One helper packs the LNB word
// for both the input and the expectation. The dialog takes its record number from a member that
// has to be set before it opens.
std::uint32_t Lnb(int type, int sw, int mode, int tone, std::uint32_t low21) {
    // Type takes bits 31..29, switch 28..27, mode 26..22, tone 21, and low21 the rest. Nothing is
    // masked, so a value too wide would spill into the next field. Lnb(1, 0, 3, 1, 0x1ABCD) gives
    // 0x20E1ABCD.
    return (static_cast<std::uint32_t>(type) << 29) | (static_cast<std::uint32_t>(sw) << 27) |
           (static_cast<std::uint32_t>(mode) << 22) | (static_cast<std::uint32_t>(tone) << 21) |
           low21;
}

class SatSetTest : public DialogTest {
protected:
    SatelliteRecord& Sat(int i) { return theDb.m_sats[static_cast<std::size_t>(i)]; }
    void Set(int i, int loFreq, int loFreqLow, std::uint32_t lnb) {
        Sat(i).loFreq = ChannelDb::Swap16(static_cast<std::uint16_t>(loFreq));
        Sat(i).loFreqLow = ChannelDb::Swap16(static_cast<std::uint16_t>(loFreqLow));
        Sat(i).lnbConfig = ChannelDb::Swap32(lnb);
    }
    // A combo without a choice reports a negative index, which is no list position, so a fixed
    // text stands for that state.
    std::string Shown(int id) const {
        plat::ComboBox c = dlg.Combo(id);
        return c.GetCurSel() < 0 ? "<none>" : c.GetLBText(c.GetCurSel());
    }
    CSatSetDlg dlg{edits};
};

TEST_F(SatSetTest, OpensOnTheStoredChoicesAndOkWithoutChangesKeepsTheRecord) {
    struct Case {
        int loFreq, loFreqLow;
        std::uint32_t lnb;
        const char *shownLo, *shownLow, *shownType, *shownSwitch, *shownMode;
        bool tone;
        int storedLow; // what OK without changes stores in loFreqLow
    };
    const Case cases[] = {
        {9750, 0, Lnb(1, 0, 3, 1, 0x1ABCD), "9750", "0", "Universal", "Disable", "DiSEqC 1", true,
         0},
        {5150, 10678, Lnb(0, 2, 9, 0, 0), "5150", "10678", "C Band", "12 Volt", "SW21-2", false,
         10678},
        // A low L.O. outside the table opens as "0", and OK stores 0.
        {11475, 1234, Lnb(4, 1, 7, 0, 0x1FFFFF), "11475", "0", "User Def", "0 Volt", "AUTO", false,
         0},
        // Values beyond the lists leave them without a choice; OK keeps them.
        {10001, 0, Lnb(7, 3, 31, 1, 5), "<none>", "0", "<none>", "<none>", "<none>", true, 0},
        {0, 11475, Lnb(5, 3, 10, 0, 0), "<none>", "11475", "<none>", "<none>", "<none>", false,
         11475},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loFreq);
        Load();
        Set(3, c.loFreq, c.loFreqLow, c.lnb);
        // Copied after Set, so that values outside the lists are part of what OK must keep.
        std::vector<std::uint8_t> want = BytesOf(Sat(3));
        const std::vector<std::uint8_t> tables = Tables();
        dlg.m_selSatNumber = 3;
        Open(dlg);
        EXPECT_EQ(Shown(IDC_SS_LO_FREQ), c.shownLo);
        EXPECT_EQ(Shown(IDC_SS_LO_FREQ_LOW), c.shownLow);
        EXPECT_EQ(Shown(IDC_SS_LNB_TYPE), c.shownType);
        EXPECT_EQ(Shown(IDC_SS_SWITCH), c.shownSwitch);
        EXPECT_EQ(Shown(IDC_SS_DISEQC), c.shownMode);
        EXPECT_EQ(dlg.Btn(IDC_SS_22KHZ).GetCheck(), c.tone);
        ASSERT_TRUE(PressCancel(dlg));
        EXPECT_EQ(Tables(), tables);
        Open(dlg);
        ASSERT_TRUE(PressOk(dlg));
        // Bytes 6 and 7 hold the low L.O., high byte first: 10678 is 0x29B6 and gives 0x29, 0xB6.
        // For the row with 1234 both become 0; the other rows store what they had.
        want[6] = static_cast<std::uint8_t>(c.storedLow >> 8);
        want[7] = static_cast<std::uint8_t>(c.storedLow & 0xFF);
        EXPECT_EQ(BytesOf(Sat(3)), want);
    }
}

TEST_F(SatSetTest, TheCaptionSaysWhichSatelliteItSets) {
    dlg.m_selSatNumber = 2;
    // The accented letter goes in as the single byte 0xE1, and the caption has to carry it as the
    // character U+00E1.
    dlg.m_satName = "Hisp\xE1sat";
    Open(dlg);
    EXPECT_EQ(dlg.GetCaption(), "SAT SET \u2013 satellite 2 Hisp\u00E1sat");
    EXPECT_TRUE(PressCancel(dlg));
}

TEST_F(SatSetTest, OffersTheTableOfFrequenciesWhateverTheLnbType) {
    Set(0, 9750, 10600, Lnb(1, 0, 0, 0, 0));
    dlg.m_selSatNumber = 0;
    Open(dlg);
    plat::ComboBox lo = dlg.Combo(IDC_SS_LO_FREQ);
    plat::ComboBox low = dlg.Combo(IDC_SS_LO_FREQ_LOW);
    ASSERT_EQ(lo.GetCount(), 14);
    ASSERT_EQ(low.GetCount(), 15);
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(low.GetLBText(k), std::to_string(LO_FREQ_TABLE[static_cast<std::size_t>(k)]));
        // The first list stops one short of the second: the 15th table value, 0, is offered only
        // for the low L.O. So a stored L.O. of 0 opens without a choice.
        if (k < 14) {
            EXPECT_EQ(lo.GetLBText(k), low.GetLBText(k));
        }
    }
    EXPECT_EQ(low.GetLBText(14), "0");
    EXPECT_EQ(dlg.Combo(IDC_SS_LNB_TYPE).GetCount(), 5);
    EXPECT_EQ(dlg.Combo(IDC_SS_DISEQC).GetCount(), 10);
    EXPECT_EQ(dlg.Combo(IDC_SS_SWITCH).GetCount(), 3);
    // Changing the LNB type changes no other list.
    dlg.Combo(IDC_SS_LNB_TYPE).Choose(0);
    EXPECT_EQ(Shown(IDC_SS_LO_FREQ), "9750");
    EXPECT_EQ(Shown(IDC_SS_LO_FREQ_LOW), "10600");
    EXPECT_EQ(lo.GetCount(), 14);
}

TEST_F(SatSetTest, StoresEachChoiceInItsFieldAndNothingElse) {
    Set(2, 5150, 0, Lnb(0, 0, 0, 0, 0x0F0F0F));
    // status and preserved8 get distinct values so that a write beyond the chosen fields would
    // show.
    Sat(2).status = 0x80123456u;
    std::memset(Sat(2).preserved8, 0x5C, sizeof Sat(2).preserved8);
    std::vector<std::uint8_t> want = BytesOf(Sat(2));
    const std::vector<SatelliteRecord> sats = theDb.m_sats;
    plat::ScriptedAgent::ModalAnswer answer;
    // Choices are list positions counted from 0: 13 in the first frequency list is 11475, and 7 in
    // the low one is 10678.
    answer.choices = {{IDC_SS_LNB_TYPE, 3},
                      {IDC_SS_LO_FREQ, 13},
                      {IDC_SS_LO_FREQ_LOW, 7},
                      {IDC_SS_DISEQC, 9},
                      {IDC_SS_SWITCH, 2}};
    answer.checks = {{IDC_SS_22KHZ, true}};
    answer.press = plat::IDOK;
    agent.QueueModal(answer);
    dlg.m_selSatNumber = 2;
    ASSERT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_EQ(agent.Modals(), std::vector<std::string>{"SAT SET"});
    // 11475 = 0x2CD3, 10678 = 0x29B6; Low KU, 12 Volt, SW21-2, 22 kHz, bits 20..0 kept.
    const std::uint32_t lnb = Lnb(3, 2, 9, 1, 0x0F0F0F);
    want[4] = 0x2C, want[5] = 0xD3, want[6] = 0x29, want[7] = 0xB6;
    // The word is 0x726F0F0F, stored high byte first as 72 6F 0F 0F.
    want[16] = static_cast<std::uint8_t>(lnb >> 24);
    want[17] = static_cast<std::uint8_t>(lnb >> 16);
    want[18] = static_cast<std::uint8_t>(lnb >> 8);
    want[19] = static_cast<std::uint8_t>(lnb);
    EXPECT_EQ(BytesOf(Sat(2)), want);
    EXPECT_EQ(ChannelDb::GetSatLnbField(Sat(2).lnbConfig, SAT_DISEQC_MODE), 9);
    EXPECT_EQ(ChannelDb::GetSatLnbField(Sat(2).lnbConfig, SAT_SWITCH_0_12V), 2);
    for (int i = 0; i < MAX_SATS; ++i) {
        if (i != 2) {
            ASSERT_EQ(BytesOf(theDb.m_sats[static_cast<std::size_t>(i)]),
                      BytesOf(sats[static_cast<std::size_t>(i)]));
        }
    }
    // Unticking the tone clears only its bit.
    Open(dlg);
    // Clearing bit 21 takes the word from 0x726F0F0F to 0x724F0F0F.
    dlg.Btn(IDC_SS_22KHZ).Click();
    ASSERT_TRUE(PressOk(dlg));
    EXPECT_EQ(ChannelDb::Swap32(Sat(2).lnbConfig), Lnb(3, 2, 9, 0, 0x0F0F0F));
}

} // namespace
} // namespace dlgtest
