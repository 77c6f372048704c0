// SPDX-License-Identifier: GPL-3.0-or-later
// The Add Channel dialog: its checks at their bounds, the record and order
// entry it writes, the name check, and the texts it keeps.

#include "tests/dialogs/dialog_fixture.h"

#include "dialogs/add_channel_dlg.h"
#include "res/resource_ids.h"

#include "platform/types.h"

namespace dlgtest {
namespace {

using namespace res;

// Drives one dialog object by typing into its edits and pressing OK, then compares the stored
// tables with copies taken beforehand. The helpers work out for themselves which record and order
// place the dialog has to pick, so the expected position does not come from the code under test.
// The tables live in the global theDb, so a test changes them first, copies them second and opens
// the dialog last. The dialog keeps its texts and the numbers of what it added as members, which
// can be read after it has closed.
class AddChannelTest : public DialogTest {
protected:
    // Types the five numbers and the name into the open dialog.
    void Fill(const std::string& tp, const std::string& sid, const std::string& pcr,
              const std::string& vpid, const std::string& apid, const std::string& name = "News") {
        dlg.EditBox(IDC_AC_TP_NO).Type(tp);
        dlg.EditBox(IDC_AC_SERVICE_ID).Type(sid);
        dlg.EditBox(IDC_AC_PCR_PID).Type(pcr);
        dlg.EditBox(IDC_AC_VIDEO_PID).Type(vpid);
        dlg.EditBox(IDC_AC_AUDIO_PID).Type(apid);
        dlg.EditBox(IDC_AC_NAME).Type(name);
    }
    // A record is free when its TP number is 0, which reads the same in either byte order, so no
    // swap is needed. Gives -1 when none is free.
    static int FirstFreeRecord() {
        for (int i = 0; i < theDb.m_capacity; ++i)
            if (theDb.m_channels[static_cast<std::size_t>(i)].tpNumber == 0)
                return i;
        return -1;
    }
    // Here the entry has to be swapped from its stored byte order before it can be compared with
    // ORDER_EMPTY. Gives -1 when the list is full.
    static int FirstEmptyPlace() {
        for (int j = 0; j < theDb.m_capacity; ++j)
            if (ChannelDb::Swap32(theDb.m_order[static_cast<std::size_t>(j)]) == ORDER_EMPTY)
                return j;
        return -1;
    }
    CAddChannelDlg dlg{edits};
};

TEST_F(AddChannelTest, ChecksEachFieldInOrderAtItsBounds) {
    struct Case {
        const char *tp, *sid, *pcr, *vpid, *apid;
        const char* message; // nullptr: accepted
    };
    const char* kTp = "0 < TP NO < 1200 NO";
    const char* kSid = "0 < ServiceID < 60000 ";
    // By these rows a TP number passes from 1 to 1399 and the other four numbers from 1 to 59999.
    // An empty TP or service text is refused like 0.
    const Case cases[] = {
        {"1", "1", "1", "1", "1", nullptr},
        {"1399", "59999", "59999", "59999", "59999", nullptr},
        {"1200", "100", "100", "100", "100", nullptr},
        {"1400", "100", "100", "100", "100", kTp},
        {"0", "100", "100", "100", "100", kTp},
        {"", "100", "100", "100", "100", kTp},
        {"5", "60000", "100", "100", "100", kSid},
        {"5", "0", "100", "100", "100", kSid},
        {"5", "", "100", "100", "100", kSid},
        {"5", "100", "60000", "100", "100", "0 < PCR PID < 60000"},
        {"5", "100", "0", "100", "100", "0 < PCR PID < 60000"},
        {"5", "100", "100", "60000", "100", "0 < Video PID < 60000"},
        {"5", "100", "100", "0", "100", "0 < Video PID < 60000"},
        {"5", "100", "100", "100", "60000", "0 < Audio PID < 60000"},
        {"5", "100", "100", "100", "0", "0 < Audio PID < 60000"},
        // Only the first failing field is reported.
        {"0", "0", "0", "0", "0", kTp},
        {"5", "60000", "0", "0", "0", kSid},
        {"5", "100", "100", "0", "0", "0 < Video PID < 60000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tp) + "/" + c.sid + "/" + c.pcr + "/" + c.vpid + "/" + c.apid);
        // An accepted row adds a channel, so each row starts again from a freshly loaded file. The
        // copy for comparison has to come after the load.
        Load();
        const std::vector<std::uint8_t> before = Tables();
        Open(dlg);
        Fill(c.tp, c.sid, c.pcr, c.vpid, c.apid);
        bool closed = PressOk(dlg);
        std::vector<std::string> messages = TakeMessages();
        if (c.message) {
            EXPECT_FALSE(closed);
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
            EXPECT_EQ(Tables(), before);
            // The input stays for the user to correct.
            EXPECT_EQ(dlg.Item(IDC_AC_TP_NO).GetText(), c.tp);
            EXPECT_EQ(dlg.Item(IDC_AC_AUDIO_PID).GetText(), c.apid);
            // A refused OK leaves the dialog open. It is taken down here because the next row
            // opens the same object again.
            dlg.DestroyWindow();
        } else {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(messages.empty());
            EXPECT_NE(Tables(), before);
        }
    }
}

TEST_F(AddChannelTest, WritesTheFirstFreeRecordAndTheFirstEmptyOrderPlace) {
    const int b = FirstFreeRecord();
    const int j = FirstEmptyPlace();
    ASSERT_GE(b, 0);
    ASSERT_GE(j, 0);
    // Noise in the record's kept bytes shows that they are kept.
    ChannelRecord& rec = theDb.m_channels[static_cast<std::size_t>(b)];
    rec.preserved2[0] = 0xA5;
    rec.preserved2[1] = 0x5A;
    // 0x7F is the opposite of the wanted flags in bit 7 (scrambled), bit 4 (lock) and bits 3..1
    // (aux), and its service type 3 has to become 1. Only bit 0 stays, so 0x7F turns into 0xA1.
    rec.flags = 0x7F; // bit 0 set, every other field to be overwritten
    std::memset(rec.name, 0xEE, sizeof rec.name);
    // Copied after the noise went in, or the noise itself would count as a change. rec still
    // refers to the live table and shows the new bytes after OK.
    const std::vector<ChannelRecord> channels = theDb.m_channels;
    const std::vector<OrderEntry> order = theDb.m_order;
    const std::vector<TpRecord> tps = theDb.m_tps;
    const std::vector<SatelliteRecord> sats = theDb.m_sats;
    const std::vector<FavEntry> favs = theDb.m_favs;

    Open(dlg);
    Fill("1300", "8000", "301", "302", "303", "Sport 1");
    dlg.Btn(IDC_AC_SCRAMBLE).Click();
    ASSERT_TRUE(PressOk(dlg));
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(dlg.m_addedRecord, b);
    EXPECT_EQ(dlg.m_addedOrderSlot, j);

    // Numbers are stored high byte first: 1300 is 0x0514. Seven 16-bit fields fill bytes 0 to 13,
    // the flags are byte 14, and 17 name bytes end the record. The name with its NUL takes 8 of
    // them, so 9 keep the noise.
    const std::vector<std::uint8_t> want = {
        0x05, 0x14,                         // TP 1300
        0xA5, 0x5A,                         // kept
        0x1F, 0x40,                         // SID 8000
        0x00, 0x00,                         // PMT PID 0
        0x01, 0x2D, 0x01, 0x2E, 0x01, 0x2F, // PCR, video, audio
        0xA1,                               // scrambled, TV, unlocked, aux clear, bit 0 kept
        'S',  'p',  'o',  'r',  't',  ' ',  '1',  0x00,       // the name and its NUL
        0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, // kept
    };
    EXPECT_EQ(BytesOf(rec), want);
    // b in bits 31..20, bit 19 set, bits 18..7 clear, bits 6..0 from the empty entry.
    EXPECT_EQ(ChannelDb::Swap32(theDb.m_order[static_cast<std::size_t>(j)]),
              (static_cast<std::uint32_t>(b) << 20) | 0x0008007Fu);

    // Nothing else changed.
    for (int i = 0; i < theDb.m_capacity; ++i)
        if (i != b) {
            ASSERT_EQ(BytesOf(theDb.m_channels[static_cast<std::size_t>(i)]),
                      BytesOf(channels[static_cast<std::size_t>(i)]))
                << "record " << i;
        }
    for (int i = 0; i < theDb.m_capacity; ++i)
        if (i != j) {
            ASSERT_EQ(theDb.m_order[static_cast<std::size_t>(i)],
                      order[static_cast<std::size_t>(i)])
                << "order place " << i;
        }
    EXPECT_EQ(std::memcmp(theDb.m_tps.data(), tps.data(), tps.size() * sizeof(TpRecord)), 0);
    EXPECT_EQ(std::memcmp(theDb.m_sats.data(), sats.data(), sats.size() * sizeof(SatelliteRecord)),
              0);
    EXPECT_EQ(theDb.m_favs, favs);
}

// The test does not rely on which records the generator fills: it rearranges the tables, then
// checks the result before the dialog opens. Places count from 0, so ten listed channels fill 0 to
// 9.
TEST_F(AddChannelTest, TheNewChannelIsTheTenthInTheOrderListAndRecordSeven) {
    // A file whose order list holds ten channels and whose first free record
    // is 7: the new channel takes record 7 and order place 10.
    mkchannels::Params p;
    p.seed = 3;
    p.satellites = 2;
    p.tps = 4;
    p.channels = 10;
    Load(p);
    // Free records below 7 get TP 1, so they count as used. They are not entered in the order
    // list, which keeps its ten channels.
    for (int i = 0; i < 7; ++i)
        if (theDb.m_channels[static_cast<std::size_t>(i)].tpNumber == 0)
            theDb.m_channels[static_cast<std::size_t>(i)].tpNumber = ChannelDb::Swap16(1);
    if (theDb.m_channels[7].tpNumber != 0) {
        // Record 7 in use by the generator: move it into the first free record.
        int moveTo = FirstFreeRecord();
        // Records 0 to 7 are in use by now, so a free one lies beyond them. The assertion also
        // catches the -1 of a full table before it becomes an index.
        ASSERT_GT(moveTo, 7);
        theDb.m_channels[static_cast<std::size_t>(moveTo)] = theDb.m_channels[7];
        // Order entries name channels by record number, so those pointing at 7 must follow the
        // move, or they would list the new channel as well. Empty entries are passed over before
        // their channel field is read.
        for (OrderEntry& e : theDb.m_order)
            if (ChannelDb::Swap32(e) != ORDER_EMPTY &&
                ChannelDb::GetOrderField(e, ORD_CHANNEL) == 7)
                e = ChannelDb::SetOrderField(e, ORD_CHANNEL, moveTo);
        theDb.m_channels[7].tpNumber = 0;
    }
    ASSERT_EQ(FirstFreeRecord(), 7);
    ASSERT_EQ(FirstEmptyPlace(), 10);
    Open(dlg);
    Fill("2", "4242", "10", "11", "12", "Last");
    ASSERT_TRUE(PressOk(dlg));
    EXPECT_EQ(dlg.m_addedRecord, 7);
    EXPECT_EQ(dlg.m_addedOrderSlot, 10);
    EXPECT_EQ(ChannelDb::GetOrderField(theDb.m_order[10], ORD_CHANNEL), 7);
    EXPECT_EQ(ChannelDb::Swap32(theDb.m_order[11]), ORDER_EMPTY);
}

TEST_F(AddChannelTest, LockTicksTheLockAndSkipIsNotStored) {
    const int b = FirstFreeRecord();
    std::vector<std::uint8_t> records[2];
    for (int skip = 0; skip < 2; ++skip) {
        Load();
        Open(dlg);
        Fill("3", "77", "1", "2", "3", "Kids");
        dlg.Btn(IDC_AC_LOCK).Click();
        if (skip)
            dlg.Btn(IDC_AC_SKIP).Click();
        ASSERT_TRUE(PressOk(dlg));
        records[skip] = BytesOf(theDb.m_channels[static_cast<std::size_t>(b)]);
    }
    // The two rounds differ only in the Skip click, so equal bytes show that it leaves no trace in
    // the record.
    EXPECT_EQ(records[0], records[1]);
    const std::uint8_t flags = records[0][14];
    EXPECT_EQ(ChannelDb::GetChannelFlag(flags, CHF_LOCKED), 1);
    EXPECT_EQ(ChannelDb::GetChannelFlag(flags, CHF_SCRAMBLED), 0);
    EXPECT_EQ(ChannelDb::GetChannelFlag(flags, CHF_SERVICE_TYPE), 1);
}

TEST_F(AddChannelTest, ABadCharacterTypedInTheNameIsRefusedAlone) {
    Open(dlg);
    plat::Edit name = dlg.EditBox(IDC_AC_NAME);
    name.TypeKeys("Ab 9");
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(name.GetText(), "Ab 9");
    name.TypeKeys("-");
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Number or alphabet"});
    EXPECT_EQ(name.GetText(), "Ab 9");
    EXPECT_EQ(dlg.m_nameText, "Ab 9");
    // Typing goes on where the refused key was, in the middle too.
    name.SetSel(2, 2);
    // The literal is split because c is a hex digit and would otherwise be read as part of the
    // escape before it. Of the two keys the first is refused and the second lands at position 2.
    name.TypeKeys("\xE9"
                  "c");
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Number or alphabet"});
    EXPECT_EQ(name.GetText(), "Abc 9");
    // Fourteen characters at most.
    name.SetSel(0, -1);
    name.PressDelete();
    name.TypeKeys("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(name.GetText(), "ABCDEFGHIJKLMN");
}

TEST_F(AddChannelTest, ReopensWithTheTextsLastConfirmedAndUntickedBoxes) {
    plat::ScriptedAgent::ModalAnswer add;
    add.texts = {{IDC_AC_TP_NO, "12"},
                 {IDC_AC_SERVICE_ID, "345"},
                 {IDC_AC_PCR_PID, "6"},
                 {IDC_AC_VIDEO_PID, "7"},
                 {IDC_AC_AUDIO_PID, "8"}};
    add.keys = {{IDC_AC_NAME, "Music 1"}};
    add.checks = {{IDC_AC_SCRAMBLE, true}, {IDC_AC_LOCK, true}, {IDC_AC_SKIP, true}};
    add.press = plat::IDOK;
    agent.QueueModal(add);
    ASSERT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_EQ(agent.Modals(), std::vector<std::string>{"Add Channel"});
    EXPECT_EQ(dlg.m_tpNoText, "12");
    EXPECT_EQ(dlg.m_nameText, "Music 1");
    const ChannelRecord& rec = theDb.m_channels[static_cast<std::size_t>(dlg.m_addedRecord)];
    EXPECT_STREQ(rec.name, "Music 1");
    EXPECT_EQ(ChannelDb::Swap16(rec.serviceId), 345);

    // A cancelled opening, typed into, leaves the confirmed texts.
    plat::ScriptedAgent::ModalAnswer cancelled;
    cancelled.texts = {{IDC_AC_TP_NO, "99"}};
    cancelled.keys = {{IDC_AC_NAME, "XY"}};
    cancelled.press = plat::IDCANCEL;
    agent.QueueModal(cancelled);
    const std::vector<std::uint8_t> before = Tables();
    ASSERT_EQ(dlg.DoModal(), plat::IDCANCEL);
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(dlg.m_tpNoText, "12");
    EXPECT_EQ(dlg.m_nameText, "Music 1");

    Open(dlg);
    EXPECT_EQ(dlg.Item(IDC_AC_TP_NO).GetText(), "12");
    EXPECT_EQ(dlg.Item(IDC_AC_SERVICE_ID).GetText(), "345");
    EXPECT_EQ(dlg.Item(IDC_AC_PCR_PID).GetText(), "6");
    EXPECT_EQ(dlg.Item(IDC_AC_VIDEO_PID).GetText(), "7");
    EXPECT_EQ(dlg.Item(IDC_AC_AUDIO_PID).GetText(), "8");
    EXPECT_EQ(dlg.Item(IDC_AC_NAME).GetText(), "Music 1");
    // The boxes were ticked when the texts were confirmed, yet they open clear: unlike the texts,
    // ticks are not carried over.
    for (int id : {IDC_AC_SCRAMBLE, IDC_AC_LOCK, IDC_AC_SKIP})
        EXPECT_FALSE(dlg.Btn(id).GetCheck()) << id;
    // The number edits take digits only, seven at most.
    plat::Edit tp = dlg.EditBox(IDC_AC_TP_NO);
    // Selecting the whole text makes the first key replace the 12. Of the keys typed, the letter
    // and the hyphen are dropped, and of the nine digits the first seven stay.
    tp.SetSel(0, -1);
    tp.TypeKeys("1a2-3456789");
    EXPECT_EQ(tp.GetText(), "1234567");
}

TEST_F(AddChannelTest, WithEveryRecordInUseNothingIsWritten) {
    // TP 1 marks the remaining free records as used. The copy below is taken after this, or the
    // filling itself would count as a change.
    for (ChannelRecord& rec : theDb.m_channels)
        if (rec.tpNumber == 0)
            rec.tpNumber = ChannelDb::Swap16(1);
    const std::vector<std::uint8_t> before = Tables();
    Open(dlg);
    Fill("1", "2", "3", "4", "5");
    EXPECT_FALSE(PressOk(dlg));
    std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("No free channel record"), std::string::npos);
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(dlg.m_addedRecord, -1);
    // The refused OK left the dialog open, so Cancel has to close it.
    EXPECT_TRUE(PressCancel(dlg));
}

TEST_F(AddChannelTest, WithAFullOrderListTheRecordIsWrittenButListedNowhere) {
    // A filler only has to differ from ORDER_EMPTY for its place to count as taken. Its channel
    // number, bits 31..20, is 0xFFF or 4095.
    for (OrderEntry& e : theDb.m_order)
        if (ChannelDb::Swap32(e) == ORDER_EMPTY)
            e = ChannelDb::Swap32(0xFFF0FFFFu);
    const int b = FirstFreeRecord();
    std::vector<OrderEntry> order = theDb.m_order;
    Open(dlg);
    Fill("1", "2", "3", "4", "5", "Nowhere");
    ASSERT_TRUE(PressOk(dlg));
    EXPECT_EQ(dlg.m_addedRecord, b);
    // A full order list does not stop OK as a full record table does: the dialog closes, and the
    // slot of -1 tells that no place was found.
    EXPECT_EQ(dlg.m_addedOrderSlot, -1);
    EXPECT_EQ(theDb.m_order, order);
    EXPECT_STREQ(theDb.m_channels[static_cast<std::size_t>(b)].name, "Nowhere");
}

} // namespace
} // namespace dlgtest
