// SPDX-License-Identifier: GPL-3.0-or-later
// The Channel Setting dialog: what it shows, what OK and Cancel store, the
// name kept byte for byte, and the name check.

#include "tests/dialogs/dialog_fixture.h"

#include "dialogs/channel_setting_dlg.h"
#include "res/resource_ids.h"

#include "platform/types.h"

namespace dlgtest {
namespace {

using namespace res;

class ChannelSettingTest : public DialogTest {
protected:
    // A record in use.
    int UsedRecord(int nth = 0) const {
        for (int i = 0; i < theDb.m_capacity; ++i)
            if (theDb.m_channels[static_cast<std::size_t>(i)].tpNumber != 0 && nth-- == 0)
                return i;
        return -1;
    }
    ChannelRecord& Rec(int i) { return theDb.m_channels[static_cast<std::size_t>(i)]; }
    CChannelSettingDlg dlg{edits};
};

TEST_F(ChannelSettingTest, ShowsTheRecordInDisabledControlsButNameAndLock) {
    const int r = UsedRecord(2);
    ChannelRecord& rec = Rec(r);
    // The largest 16-bit value, which would show as -1 if it were read as signed.
    rec.serviceId = ChannelDb::Swap16(65535);
    rec.pmtPid = ChannelDb::Swap16(100);
    // 0xD0 is 1101 0000: bit 7 scrambled, bits 6..5 hold 2 for radio, bit 4 locked.
    rec.flags = 0xD0; // scrambled, radio, locked
    // Copies twelve bytes: nine letters, the NUL and two bytes after it that must not appear in
    // the name field.
    std::memcpy(rec.name, "Radio One\0\x11\x22", 12);
    // The record index is set before Open(), which fills the controls from that record.
    dlg.m_editChannel = r;
    Open(dlg);
    EXPECT_EQ(dlg.Item(IDC_CS_SERVICE_ID).GetText(), "65535");
    EXPECT_EQ(dlg.Item(IDC_CS_PMT_PID).GetText(), "100");
    EXPECT_EQ(dlg.Item(IDC_CS_PCR_PID).GetText(), std::to_string(ChannelDb::Swap16(rec.pcrPid)));
    EXPECT_EQ(dlg.Item(IDC_CS_VPID).GetText(), std::to_string(ChannelDb::Swap16(rec.videoPid)));
    EXPECT_EQ(dlg.Item(IDC_CS_APID).GetText(), std::to_string(ChannelDb::Swap16(rec.audioPid)));
    EXPECT_EQ(dlg.Item(IDC_CS_NAME).GetText(), "Radio One");
    EXPECT_FALSE(dlg.Btn(IDC_CS_TV).GetCheck());
    EXPECT_TRUE(dlg.Btn(IDC_CS_RADIO).GetCheck());
    EXPECT_TRUE(dlg.Btn(IDC_CS_SCRAMBLED).GetCheck());
    EXPECT_FALSE(dlg.Btn(IDC_CS_FREE).GetCheck());
    EXPECT_TRUE(dlg.Btn(IDC_CS_LOCK).GetCheck());
    EXPECT_FALSE(dlg.Btn(IDC_CS_SKIP).GetCheck());
    for (int id : {IDC_CS_SERVICE_ID, IDC_CS_PMT_PID, IDC_CS_PCR_PID, IDC_CS_VPID, IDC_CS_APID,
                   IDC_CS_TV, IDC_CS_RADIO, IDC_CS_SCRAMBLED, IDC_CS_FREE, IDC_CS_SKIP})
        EXPECT_FALSE(dlg.Item(id).IsEnabled()) << id;
    EXPECT_TRUE(dlg.Item(IDC_CS_NAME).IsEnabled());
    EXPECT_TRUE(dlg.Item(IDC_CS_LOCK).IsEnabled());
    // Clicks on the disabled controls change nothing.
    dlg.Btn(IDC_CS_TV).Click();
    dlg.Btn(IDC_CS_SKIP).Click();
    EXPECT_FALSE(dlg.Btn(IDC_CS_TV).GetCheck());
    EXPECT_FALSE(dlg.Btn(IDC_CS_SKIP).GetCheck());
}

TEST_F(ChannelSettingTest, OkAndCancelWithoutChangesLeaveEveryRecordAsItWas) {
    mkchannels::Params p;
    p.seed = 11;
    mkchannels::EnableAllCorners(p);
    // Sizes are given explicitly because some names hold a NUL in the middle, where a string
    // length would stop. 17 is the whole name field.
    Load(p);
    // Names of every kind: a 17-byte one without NUL, bytes from 0x80 up,
    // control bytes, one that breaks the name rule, an empty one; service
    // types 0 and 3 tick no radio button and are kept.
    struct Named {
        const char* bytes;
        std::size_t size;
        std::uint8_t flags;
    };
    // Bits 6..5 of the flags carry the service type: 0x20 is type 1, 0x81 and 0x00 are type 0,
    // 0x60 and 0xF1 are type 3.
    const Named names[] = {
        {"ABCDEFGHIJKLMNOPQ", 17, 0x20},
        {"\x80\x9F\xA0\xFF\xE9-caf\xE9 \x01\x7F\x1B!xyz", 17, 0x81},
        {"\x86Kan\xE1l 2\0\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 17, 0x00},
        {"\0\x41\x42\x43", 4, 0x60},
        {"Mid name\0rest!", 14, 0xF1},
    };
    std::vector<int> records;
    for (int k = 0; k < 5; ++k) {
        const int r = UsedRecord(k);
        std::memcpy(Rec(r).name, names[k].bytes, names[k].size);
        Rec(r).flags = names[k].flags;
        records.push_back(r);
    }
    // Adds up to 35 more records as generated. UsedRecord() gives -1 past the last one in use, and
    // such a result is left out.
    for (int k = 5; k < 40; ++k)
        if (int r = UsedRecord(k); r >= 0)
            records.push_back(r);
    // Taken after the special names are in place and valid for the whole loop, since neither OK
    // nor Cancel may change a byte.
    const std::vector<std::uint8_t> before = Tables();
    for (int r : records) {
        SCOPED_TRACE(r);
        dlg.m_editChannel = r;
        Open(dlg);
        ASSERT_TRUE(PressOk(dlg));
        // Compares the full tables, so a write to a neighbouring record would fail here too.
        ASSERT_EQ(Tables(), before);
        Open(dlg);
        dlg.Btn(IDC_CS_LOCK).Click();
        dlg.EditBox(IDC_CS_NAME).Type("Other");
        ASSERT_TRUE(PressCancel(dlg));
        ASSERT_EQ(Tables(), before);
    }
    // Names that break the rule were opened and confirmed without a message: the check belongs to
    // typing, not to opening or OK.
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ChannelSettingTest, StoresTheLockAndATypedNameWithItsNul) {
    const int r = UsedRecord(1);
    ChannelRecord& rec = Rec(r);
    rec.flags = 0xA1; // scrambled, TV, unlocked, bit 0
    // Sixteen letters here and the last one below fill all 17 bytes, so the old name has no NUL.
    std::memcpy(rec.name, "Long channel nam", 16);
    rec.name[16] = 'e';
    std::vector<std::uint8_t> want = BytesOf(rec);
    dlg.m_editChannel = r;
    Open(dlg);
    dlg.Btn(IDC_CS_LOCK).Click();
    dlg.EditBox(IDC_CS_NAME).Type("News 24");
    ASSERT_TRUE(PressOk(dlg));
    // Byte 14 is the flags byte; the lock is bit 4, so 0xA1 becomes 0xB1.
    want[14] = 0xB1;
    // The name starts at byte 15. Seven letters and the NUL replace its first 8 bytes.
    std::memcpy(&want[15], "News 24", 8); // the NUL, and the rest kept
    EXPECT_EQ(BytesOf(rec), want);
    EXPECT_STREQ(rec.name, "News 24");
    // Index 9 lies behind the new NUL and still holds the second n of "channel".
    EXPECT_EQ(rec.name[9], 'n');
    // And unticked again.
    Open(dlg);
    EXPECT_TRUE(dlg.Btn(IDC_CS_LOCK).GetCheck());
    dlg.Btn(IDC_CS_LOCK).Click();
    ASSERT_TRUE(PressOk(dlg));
    EXPECT_EQ(rec.flags, 0xA1);
}

TEST_F(ChannelSettingTest, AKeyOutsideTheRuleIsRefusedAndTheNameKept) {
    const int r = UsedRecord(0);
    std::memcpy(Rec(r).name, "Caf\xE9-Bar\0", 9);
    dlg.m_editChannel = r;
    Open(dlg);
    plat::Edit name = dlg.EditBox(IDC_CS_NAME);
    EXPECT_EQ(name.GetText(), "Caf\xE9-Bar");
    // It opens with the name selected, for typing over it.
    EXPECT_EQ(dlg.GetFocusId(), IDC_CS_NAME);
    EXPECT_TRUE(TakeMessages().empty());
    // What the stored name already has stays until the user removes it.
    name.SetSel(-1, -1);
    name.TypeKeys("s");
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(name.GetText(), "Caf\xE9-Bars");
    name.TypeKeys("+");
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Number or alphabet"});
    EXPECT_EQ(name.GetText(), "Caf\xE9-Bars");
    // Fourteen typed characters at most; letters, digits and blanks pass.
    name.SetSel(0, -1);
    name.PressDelete();
    name.TypeKeys("Channel 12 ABCDEF");
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(name.GetText(), "Channel 12 ABC");
    ASSERT_TRUE(PressOk(dlg));
    EXPECT_EQ(std::string(Rec(r).name), "Channel 12 ABC");
}

TEST_F(ChannelSettingTest, RunsModallyTypedIntoAndConfirmed) {
    const int r = UsedRecord(3);
    dlg.m_editChannel = r;
    const std::uint8_t flags = Rec(r).flags;
    plat::ScriptedAgent::ModalAnswer answer;
    answer.texts = {{IDC_CS_NAME, ""}};
    answer.keys = {{IDC_CS_NAME, "RTL-2"}};
    answer.checks = {{IDC_CS_LOCK, true}};
    answer.press = plat::IDOK;
    agent.QueueModal(answer);
    ASSERT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_EQ(agent.Modals(), std::vector<std::string>{"Channel Setting"});
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Number or alphabet"});
    // Only the hyphen was refused.
    EXPECT_EQ(std::string(Rec(r).name), "RTL2");
    EXPECT_EQ(Rec(r).flags, ChannelDb::SetChannelFlag(flags, CHF_LOCKED, 1));
    EXPECT_EQ(dlg.m_nameText, "RTL2");
}

} // namespace
} // namespace dlgtest
