// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export as CSV, File > Recent Files and the folder the file dialogs
// open in.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "platform/settings.h"
#include "res/resource_ids.h"
#include "views/list_csv.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

using namespace res;

namespace viewtest {
namespace {

// Returns the file's bytes unchanged: binary mode keeps "\r\n" as it is, and the stream buffer
// iterators skip no white space. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using CsvExportTest = LoadedWindowTest;

TEST_F(CsvExportTest, TheListWithTheFocusIsWrittenAsTheCliPrintsIt) {
    struct Case {
        plat::ListView list;
        const char* offered;
    };
    // A satellite with TPs, then the All Channels view: every list has rows.
    for (int r = 0; r < dlg->m_satList.GetItemCount() && dlg->m_tpList.GetItemCount() == 0; ++r)
        dlg->m_satList.ClickRow(r);
    // This brings the full channel list back while the TP list keeps its rows, which the count
    // check at the end of the loop relies on.
    dlg->Btn(IDC_ALL_CHANNELS).Click();
    const Case cases[] = {
        {dlg->m_channelList, "channels.csv"},
        {dlg->m_satList, "satellites.csv"},
        {dlg->m_tpList, "tps.csv"},
        {dlg->m_favList, "favourites.csv"},
    };
    for (const Case& c : cases) {
        plat::ListView list = c.list;
        // The focus decides which list is exported and which file name is offered, so it is set
        // before the menu item is chosen.
        list.SetFocus();
        const std::string out = (dir / c.offered).string();
        // The reply is queued first because the file dialog is answered while the menu command
        // runs.
        agent.QueueFile(out);
        ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_EXPORT_CSV));
        EXPECT_EQ(agent.FileDialogs().back().initialName, c.offered);
        EXPECT_EQ(agent.FileDialogs().back().defaultExt, "csv");
        EXPECT_EQ(agent.FileDialogs().back().title, "Export as CSV");
        EXPECT_EQ(ReadAll(out), ListCsv(list)) << c.offered;
        // Without rows, the comparison above would say little about the export.
        EXPECT_GT(list.GetItemCount(), 0) << c.offered;
    }
    // Find narrows what is written, as it narrows what is shown.
    dlg->m_channelList.ClickRow(0);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_FIND));
    // Searching for the SID of the first row leaves at least that row to be written.
    dlg->EditBox(IDC_FIND).Type(dlg->m_channelList.GetItemText(0, 2));
    const std::string out = (dir / "narrowed.csv").string();
    agent.QueueFile(out);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_EXPORT_CSV));
    EXPECT_EQ(ReadAll(out), ListCsv(dlg->m_channelList));
    EXPECT_TRUE(agent.Messages().empty());
}

TEST_F(CsvExportTest, AFileThatCannotBeWrittenIsSaidAndCancelWritesNothing) {
    // An empty reply stands for Cancel, which must not be reported as an error.
    agent.QueueFile(std::nullopt);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_EXPORT_CSV));
    EXPECT_TRUE(agent.Messages().empty());
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const std::string out = (dir / "missing" / "x.csv").string();
    agent.QueueFile(out);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_EXPORT_CSV));
    ASSERT_EQ(agent.Messages().size(), 1u);
    // Only the beginning is compared, because the reason after the colon depends on the system.
    EXPECT_EQ(agent.Messages()[0].rfind("Cannot write " + out + ": ", 0), 0u);
    struct stat st;
    EXPECT_NE(stat(out.c_str(), &st), 0);
}

TEST_F(CsvExportTest, EachFileDialogOpensInTheFolderChosenLast) {
    // Open chose the scratch folder.
    agent.QueueFile(std::nullopt);
    dlg->ChooseMenuItem(ID_FILE_EXPORT_CSV);
    // A cancelled dialog still records the folder it was opened with.
    EXPECT_EQ(agent.FileDialogs().back().folder, dir.string());
    // The folder must exist before Save As can write into it.
    std::filesystem::create_directory(dir / "elsewhere");
    agent.QueueFile((dir / "elsewhere" / "copy.bin").string());
    dlg->ChooseMenuItem(ID_FILE_SAVE_AS);
    agent.QueueFile(std::nullopt);
    dlg->ChooseMenuItem(ID_FILE_OPEN);
    // The folder was chosen in Save As and is offered by Open, so the dialogs share one last
    // folder.
    EXPECT_EQ(agent.FileDialogs().back().folder, (dir / "elsewhere").string());
}

// Provides generated files f0.bin, f1.bin and so on, and reads back the Recent Files menu. Menu
// takes the window as a parameter because one test compares windows other than the fixture's own.
class RecentTest : public WindowTest {
protected:
    std::vector<std::string> Files(int n) {
        std::vector<std::string> paths;
        for (int i = 0; i < n; ++i)
            paths.push_back(Write({}, std::string("f").append(std::to_string(i)).append(".bin")));
        return paths;
    }
    // The texts of the visible items of File > Recent Files, in order.
    std::vector<std::string> Menu(const CMainDlg& w) const {
        std::vector<std::string> items;
        // The menu ids run on from ID_FILE_RECENT_FIRST, and places without a file are hidden, so
        // only visible ones are collected.
        for (int i = 0; i < RECENT_FILES; ++i)
            if (w.IsMenuItemVisible(ID_FILE_RECENT_FIRST + i))
                items.push_back(w.GetMenuItemText(ID_FILE_RECENT_FIRST + i));
        return items;
    }
};

TEST_F(RecentTest, TheLastEightFilesOpenedAreListedNewestFirst) {
    EXPECT_TRUE(Menu(*dlg).empty());
    // With no recent file the item is hidden, and choosing it is refused.
    EXPECT_FALSE(dlg->ChooseMenuItem(ID_FILE_RECENT_FIRST));
    // Ten files for eight places: after all are opened the list runs from file 9 down to file 2,
    // and files 0 and 1 have dropped out. Opening file 4 again moves it to the front without
    // pushing another one out.
    const std::vector<std::string> paths = Files(10);
    for (const std::string& p : paths)
        Open(p);
    Open(paths[4]); // opened again: to the top, not twice
    const std::vector<std::string> expected = {paths[4], paths[9], paths[8], paths[7],
                                               paths[6], paths[5], paths[3], paths[2]};
    EXPECT_EQ(dlg->RecentFiles(), expected);
    const std::vector<std::string> menu = Menu(*dlg);
    ASSERT_EQ(menu.size(), 8u);
    // The entries are numbered from 1, and the "&" makes the digit the key that picks the entry.
    for (std::size_t i = 0; i < menu.size(); ++i)
        EXPECT_EQ(menu[i],
                  std::string("&").append(std::to_string(i + 1)).append(" ").append(expected[i]));

    // The fourth entry is file 7, behind 4, 9 and 8. Choosing it loads it and moves it to the
    // front.
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_RECENT_FIRST + 3));
    EXPECT_EQ(theDb.m_path, paths[7]);
    EXPECT_EQ(dlg->RecentFiles().front(), paths[7]);
}

TEST_F(RecentTest, AFileThatNoLongerLoadsLeavesTheList) {
    const std::vector<std::string> paths = Files(2);
    Open(paths[0]);
    Open(paths[1]);
    std::filesystem::remove(paths[0]);
    // The list is newest first, so the second entry is the deleted paths[0].
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_RECENT_FIRST + 1));
    EXPECT_EQ(agent.Messages().size(), 1u);
    // The failed load leaves the file opened before it in place; just the dead entry goes.
    EXPECT_EQ(theDb.m_path, paths[1]);
    EXPECT_EQ(dlg->RecentFiles(), std::vector<std::string>{paths[1]});
    EXPECT_EQ(Menu(*dlg).size(), 1u);
}

TEST_F(RecentTest, RecentFilesAndTheLastFolderCarryOverToTheNextWindow) {
    testline::TempDir config;
    const std::vector<std::string> paths = Files(3);
    {
        // Declared before the window that points to it, the settings object is destroyed after
        // that window.
        plat::Settings settings(config.path());
        CMainDlg first;
        // The settings are attached before Create, so the window has them from the start.
        first.m_settings = &settings;
        ASSERT_TRUE(first.Create(false));
        for (const std::string& p : paths) {
            agent.QueueFile(p);
            first.ChooseMenuItem(ID_FILE_OPEN);
        }
        first.ChooseMenuItem(ID_EXIT);
    }
    // A new object on the same folder, after the first one is gone: the values can only have come
    // from what was stored there.
    plat::Settings settings(config.path());
    CMainDlg second;
    second.m_settings = &settings;
    ASSERT_TRUE(second.Create(false));
    EXPECT_EQ(second.RecentFiles(), (std::vector<std::string>{paths[2], paths[1], paths[0]}));
    EXPECT_EQ(Menu(second).size(), 3u);
    agent.QueueFile(std::nullopt);
    second.ChooseMenuItem(ID_FILE_OPEN);
    // The folder is the one the three files were opened from, not the one that holds the settings.
    EXPECT_EQ(agent.FileDialogs().back().folder, dir.string());
}

} // namespace
} // namespace viewtest
