// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "platform/application.h"
#include "res/resource_ids.h"

#include <cstdlib>
#include <unistd.h>

namespace viewtest {

void WindowTest::SetUp() {
    // No display is needed (and none is used when one is there).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt chooses its platform when the application is made, so the variable has to be set before
    // this. The 0 above keeps a value that is already in the environment.
    plat::EnsureApplication();
    plat::InstallAgent(&agent);
    // theDb is shared by the tests of a process, so it is emptied here, before the window exists,
    // and again in TearDown once the window is gone.
    theDb.FreeAll();
    theDb.m_path.clear();
    dlg = std::make_unique<CMainDlg>();
    ASSERT_TRUE(dlg->Create(false));
}

void WindowTest::TearDown() {
    // The window goes first, while the agent and the database it uses are still in place. The
    // agent is then taken out before the fixture that owns it ends.
    dlg.reset();
    plat::InstallAgent(nullptr);
    theDb.FreeAll();
    theDb.m_path.clear();
}

std::string WindowTest::Write(const mkchannels::Params& params, const std::string& name) {
    mkchannels::Generated g = mkchannels::Generate(params);
    EXPECT_FALSE(g.bytes.empty()) << "parameters refused";
    std::string path = (dir / name).string();
    EXPECT_TRUE(mkchannels::WriteFile(path, g.bytes));
    return path;
}

namespace {

// Reads the file into a database of its own, apart from theDb, and walks the order slots. The last
// slot is left out by the bound, and an empty order gives a bound of -1 and no slots.
std::vector<int> ListedSlotsOf(const mkchannels::Generated& loaded, const std::string& path) {
    ChannelDb stored;
    stored.SetPath(path);
    EXPECT_EQ(stored.Load(), DB_OK);
    std::vector<int> slots;
    const int last = static_cast<int>(loaded.orderToRecord.size()) - 1;
    for (int s = 0; s < last; ++s) {
        const int rec = loaded.orderToRecord[static_cast<std::size_t>(s)];
        const ChannelRecord* r = rec < 0 ? nullptr : stored.Channel(rec);
        if (!r)
            continue;
        // The record keeps the number in the other byte order, and counts from 1: transponder 1 is
        // m_tps[0]. Zero or a number past MAX_TPS would index outside the table.
        const int tp = ChannelDb::Swap16(r->tpNumber);
        if (tp < 1 || tp > MAX_TPS)
            continue;
        const std::uint8_t* name =
            stored.SatName(stored.m_tps[static_cast<std::size_t>(tp - 1)].satIndex);
        if (name && name[0] != 0)
            slots.push_back(s);
    }
    return slots;
}

} // namespace

std::string WindowTest::Load(const mkchannels::Params& params, const std::string& name) {
    loaded = mkchannels::Generate(params);
    EXPECT_FALSE(loaded.bytes.empty()) << "parameters refused";
    loadedPath = (dir / name).string();
    EXPECT_TRUE(mkchannels::WriteFile(loadedPath, loaded.bytes));
    // Worked out from the file before the window opens it, so the expected rows do not depend on
    // the view under test.
    listedSlots = ListedSlotsOf(loaded, loadedPath);
    Open(loadedPath);
    return loadedPath;
}

// Goes from row to slot to record: with listedSlots {0, 2, 5}, row 1 is slot 2 and gives
// orderToRecord[2]. It describes the file as loaded and does not follow later edits.
int WindowTest::ListedRecord(int r) const {
    if (r < 0 || static_cast<std::size_t>(r) >= listedSlots.size())
        return -1;
    return loaded.orderToRecord[static_cast<std::size_t>(listedSlots[static_cast<std::size_t>(r)])];
}

void LoadedWindowTest::SetUp() {
    WindowTest::SetUp();
    path = Load(Corners());
}

void WindowTest::Open(const std::string& path) {
    // The answer is queued first, because the file dialog asks for it while the menu command is
    // still running.
    agent.QueueFile(path);
    ASSERT_TRUE(dlg->ChooseMenuItem(res::ID_FILE_OPEN));
}

mkchannels::Params WindowTest::Corners() {
    return mkchannels::CornersParams(7);
}

std::vector<std::string> WindowTest::Column(const plat::ListView& list, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < list.GetItemCount(); ++r)
        out.push_back(list.GetItemText(r, col));
    return out;
}

std::vector<std::string> WindowTest::Row(const plat::ListView& list, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < list.GetHeaderItemCount(); ++c)
        out.push_back(list.GetItemText(row, c));
    return out;
}

int WindowTest::RowOfNo(const plat::ListView& list, int no) {
    for (int r = 0; r < list.GetItemCount(); ++r)
        if (list.GetItemText(r, 0) == std::to_string(no))
            return r;
    return -1;
}

std::string WindowTest::CountLabel() const {
    return dlg->Item(res::IDC_CH_COUNT).GetText();
}

} // namespace viewtest
