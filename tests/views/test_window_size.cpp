// SPDX-License-Identifier: GPL-3.0-or-later
// The resizable window: its smallest size, the controls following the
// lists, the fit to screens of other sizes and dpi, the columns wide enough
// for their cells, the sort arrow, and what it remembers between windows.

#include "tests/views/window_fixture.h"

#include "platform/settings.h"
#include "res/resource_ids.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace viewtest {
namespace {

using res::IDC_CH_DELETE;
using res::IDC_CHANNEL_LIST;
using res::IDC_FAV_DELETE;
using res::IDC_FAV_LIST;
using res::IDC_PROGRESS;
using res::IDC_SAT_LIST;
using res::IDC_TP_DELETE;
using res::IDC_TP_LIST;

// A window with these settings, resized and one column widened by the user,
// then closed: what it leaves for the next window.
void LeaveWindowState(plat::Settings& settings, plat::Point size, plat::ListView CMainDlg::*list,
                      int column, int width) {
    // The settings are attached before Create, because a window takes up its remembered size and
    // widths there. An ASSERT that fails in this helper leaves only the helper, and the calling
    // test goes on.
    CMainDlg window;
    window.m_settings = &settings;
    ASSERT_TRUE(window.Create(false));
    window.ResizeWindow(size);
    (window.*list).SetColumnWidth(column, width);
    window.CloseBox();
    EXPECT_FALSE(window.IsOpen());
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a from 0
// to 10 and b from 10 to 20, the test b.left < a.right is 10 < 10 and fails.
bool Overlap(const plat::Rect& a, const plat::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

using WindowSizeTest = LoadedWindowTest;

TEST_F(WindowSizeTest, TheTemplateSizeIsTheSmallestAndTheFirst) {
    const plat::Point size = dlg->WindowSize();
    const plat::Point least = dlg->MinimumWindowSize();
    EXPECT_EQ(size.x, least.x);
    EXPECT_EQ(size.y, least.y);
    // The expected width is given in dialog units and converted by the window itself, so no pixel
    // count tied to one font is written here.
    EXPECT_EQ(size.x, dlg->DialogUnitsToPixels({622, 0}).x);
    // The size is already the smallest one, so asking for 100 pixels less each way must change
    // nothing.
    dlg->ResizeWindow({size.x - 100, size.y - 100});
    EXPECT_EQ(dlg->WindowSize().x, size.x);
    EXPECT_EQ(dlg->WindowSize().y, size.y);
}

TEST_F(WindowSizeTest, ALargerWindowGivesItsRoomToTheListsAndKeepsTheRestBesideThem) {
    // Reads the control's place at the moment of the call. The places to compare with therefore
    // have to be stored in before ahead of the resize.
    auto rect = [this](int id) { return dlg->Item(id).WindowRect(); };
    const int lists[] = {IDC_SAT_LIST, IDC_TP_LIST, IDC_CHANNEL_LIST, IDC_FAV_LIST};
    std::map<int, plat::Rect> before;
    for (int id : {IDC_SAT_LIST, IDC_TP_LIST, IDC_CHANNEL_LIST, IDC_FAV_LIST, IDC_TP_DELETE,
                   IDC_CH_DELETE, IDC_FAV_DELETE, IDC_PROGRESS})
        before[id] = rect(id);
    const plat::Point size = dlg->WindowSize();
    const int rowsBefore = dlg->m_channelList.GetCountPerPage();
    dlg->ResizeWindow({size.x + 400, size.y + 200});

    for (int id : lists) {
        EXPECT_GT(rect(id).Width(), before[id].Width()) << id;
        EXPECT_GT(rect(id).Height(), before[id].Height()) << id;
    }
    // Of the 400 pixels gained in width the channel list gets half, and of the 200 in height all.
    // The other lists are only required to grow.
    EXPECT_EQ(rect(IDC_CHANNEL_LIST).Width(), before[IDC_CHANNEL_LIST].Width() + 200);
    EXPECT_EQ(rect(IDC_CHANNEL_LIST).Height(), before[IDC_CHANNEL_LIST].Height() + 200);
    EXPECT_GT(dlg->m_channelList.GetCountPerPage(), rowsBefore);
    // The lists share the room without overlapping one another.
    for (int a : lists)
        for (int b : lists)
            if (a < b) {
                // Comparing ids takes each pair once and leaves out a list paired with itself,
                // which would overlap. Four lists make six pairs.
                EXPECT_FALSE(Overlap(rect(a), rect(b))) << a << " and " << b;
            }
    // Each button keeps its distance to the list above it.
    EXPECT_EQ(rect(IDC_TP_DELETE).top - rect(IDC_TP_LIST).bottom,
              before[IDC_TP_DELETE].top - before[IDC_TP_LIST].bottom);
    EXPECT_EQ(rect(IDC_CH_DELETE).right - rect(IDC_CHANNEL_LIST).right,
              before[IDC_CH_DELETE].right - before[IDC_CHANNEL_LIST].right);
    EXPECT_EQ(rect(IDC_FAV_DELETE).left - rect(IDC_FAV_LIST).left,
              before[IDC_FAV_DELETE].left - before[IDC_FAV_LIST].left);
    EXPECT_EQ(rect(IDC_PROGRESS).Width(), before[IDC_PROGRESS].Width() + 400);
    EXPECT_GT(rect(IDC_CH_DELETE).top, rect(IDC_CHANNEL_LIST).bottom);
}

TEST_F(WindowSizeTest, TheLastColumnsTakeTheRoomTheListsGain) {
    // These are copies of the window's list objects. The checks after a resize count on the copies
    // still reaching the same controls.
    plat::ListView lists[] = {dlg->m_satList, dlg->m_tpList, dlg->m_channelList, dlg->m_favList};
    std::vector<int> own;
    for (plat::ListView& l : lists)
        own.push_back(l.GetColumnWidth(l.GetHeaderItemCount() - 1));
    const plat::Point size = dlg->WindowSize();
    // First larger, then back to the first size, so the last columns have to give up the extra
    // room as well as take it.
    for (const plat::Point to : {plat::Point{size.x + 400, size.y + 200}, size}) {
        dlg->ResizeWindow(to);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(lists[i].ColumnsFillTheList()) << i;
            // The width a column has of its own (and remembers) stays.
            EXPECT_EQ(lists[i].GetColumnWidth(lists[i].GetHeaderItemCount() - 1), own[i]) << i;
        }
    }
}

TEST_F(WindowSizeTest, ColumnsShowFourDigitNumbersWhole) {
    mkchannels::Params p;
    p.seed = 3;
    p.satellites = 8;
    p.tps = 60;
    p.channels = 1200;
    Load(p, "many.bin");
    const plat::ListView& list = dlg->m_channelList;
    // The row is looked up by its number, since entries that are not listed make row and number
    // differ. A result of -1 must stop the test before it is used as a row below.
    const int row = RowOfNo(list, 1000);
    ASSERT_GE(row, 0);
    for (int c = 0; c < list.GetHeaderItemCount(); ++c)
        EXPECT_TRUE(list.IsCellTextWhole(row, c)) << list.GetColumnText(c);
    EXPECT_TRUE(list.IsCellTextWhole(list.GetItemCount() - 1, 0));
    // A column the user narrowed stays as the user left it.
    dlg->m_channelList.SetColumnWidth(0, 12);
    // Filling the list again is when its columns might be fitted to their cells anew, and that
    // must not undo the 12 pixels set above.
    dlg->Btn(res::IDC_ALL_CHANNELS).Click();
    EXPECT_EQ(list.GetColumnWidth(0), 12);
}

TEST_F(WindowSizeTest, TheHeaderClickedShowsTheSortDirection) {
    plat::ListView& list = dlg->m_channelList;
    EXPECT_EQ(list.GetSortIndicator(), -1);
    // Starts as false so that the first EXPECT_TRUE proves the call has written to it.
    bool ascending = false;
    list.ClickHeader(2);
    EXPECT_EQ(list.GetSortIndicator(&ascending), 2);
    EXPECT_TRUE(ascending);
    // A second click on the same header keeps the arrow there and turns the direction. A click on
    // another header moves the arrow.
    list.ClickHeader(2);
    EXPECT_EQ(list.GetSortIndicator(&ascending), 2);
    EXPECT_FALSE(ascending);
    list.ClickHeader(3);
    EXPECT_EQ(list.GetSortIndicator(&ascending), 3);
    // Rows filled anew are in stored order again: no arrow.
    dlg->Btn(res::IDC_ALL_CHANNELS).Click();
    EXPECT_EQ(list.GetSortIndicator(), -1);
    dlg->m_satList.ClickHeader(1);
    EXPECT_EQ(dlg->m_satList.GetSortIndicator(), 1);
}

TEST_F(WindowSizeTest, SizeAndColumnWidthsCarryOverToTheNextWindow) {
    testline::TempDir config;
    const plat::Point size = dlg->WindowSize();
    {
        // The inner block ends the life of this settings object before the file is looked at and a
        // second object reads the folder. What the second window gets has thus come through the
        // file.
        plat::Settings settings(config.path());
        LeaveWindowState(settings, {size.x + 150, size.y + 90}, &CMainDlg::m_favList, 2, 133);
    }
    EXPECT_TRUE(std::ifstream(config.path() + "/Lumetra/Lumetra.conf").good());
    plat::Settings settings(config.path());
    CMainDlg second;
    second.m_settings = &settings;
    ASSERT_TRUE(second.Create(false));
    EXPECT_EQ(second.WindowSize().x, size.x + 150);
    EXPECT_EQ(second.WindowSize().y, size.y + 90);
    EXPECT_EQ(second.m_favList.GetColumnWidth(2), 133);
    // Column 1 was never resized, so it must match the first window, which was created without
    // these settings.
    EXPECT_EQ(second.m_favList.GetColumnWidth(1), dlg->m_favList.GetColumnWidth(1));
    // A window without settings remembers nothing.
    CMainDlg third;
    ASSERT_TRUE(third.Create(false));
    EXPECT_EQ(third.WindowSize().x, size.x);
}

TEST_F(WindowSizeTest, WhatTheUserResizedStaysWhileTheListsAreUsed) {
    testline::TempDir config;
    plat::Settings settings(config.path());
    const plat::Point size = dlg->WindowSize();
    // A size and a width remembered from an earlier window.
    LeaveWindowState(settings, {size.x + 40, size.y + 30}, &CMainDlg::m_channelList, 3, 90);
    dlg = std::make_unique<CMainDlg>();
    dlg->m_settings = &settings;
    ASSERT_TRUE(dlg->Create(false));
    // The new window needs the file opened through its own menu, so that its lists have rows to
    // click.
    Load(Corners());
    dlg->ResizeWindow({size.x + 200, size.y + 120});
    dlg->m_channelList.SetColumnWidth(3, 170);
    // Each changes the selection count, and none may undo the user's sizes.
    dlg->Btn(res::IDC_ALL_CHANNELS).Click();
    dlg->m_channelList.ClickRow(2);
    dlg->m_satList.ClickRow(0);
    EXPECT_EQ(dlg->WindowSize().x, size.x + 200);
    EXPECT_EQ(dlg->WindowSize().y, size.y + 120);
    EXPECT_EQ(dlg->m_channelList.GetColumnWidth(3), 170);
}

// ----- other screens and fonts, each in a process of its own -----

struct Screen {
    const char* family; // the tests' fontconfig file of that one family
    int dpi;
    bool scaled; // Qt scales the window (device pixel ratio), else the font grows
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// messages, so it has to stay in the namespace of Screen.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.family << " at " << s.dpi << " dpi, " << (s.scaled ? "scaled" : "larger font");
}

// Not built on the window fixture: the window lives in the probe's process, because font setup and
// scaling are fixed when a Qt application starts.
class ScreenFitTest : public ::testing::TestWithParam<Screen> {};

// What one run of the probe printed: lists of integers by their key, and the two kinds of line
// whose value is text.
struct ProbeOutput {
    std::map<std::string, std::vector<int>> numbers;
    std::string family;
    std::vector<std::string> faults;
};

// Runs the probe through the shell and sorts its lines by their first word. The assignments in env
// stand before the command, so they hold for the child only and leave this process as it is.
ProbeOutput Probe(const std::string& env, const std::string& file) {
    const std::string command =
        env + " '" + std::string(LUMETRA_BIN_DIR) + "/window_fit_probe' '" + file + "'";
    ProbeOutput out;
    FILE* p = popen(command.c_str(), "r");
    // No failure is reported here. The empty result is caught by the caller, which asserts four
    // numbers for the area.
    if (!p)
        return out;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        std::istringstream in(text);
        std::string key;
        in >> key;
        // These values may hold spaces, so the rest of the line is taken whole: "family DejaVu
        // Sans" is cut at 7 and gives "DejaVu Sans". The min keeps substr from throwing when
        // nothing follows the key. Only the chosen branch runs, so a family line adds no entry to
        // the faults.
        if (key == "family" || key == "fault") {
            (key == "family" ? out.family : out.faults.emplace_back()) =
                text.substr(std::min(text.size(), key.size() + 1));
            continue;
        }
        // Reads up to the first word that is not a number. A key that comes twice adds to the same
        // list, so a repeated area line would fail the check for four numbers.
        for (int v = 0; in >> v;)
            out.numbers[key].push_back(v);
    }
    EXPECT_EQ(pclose(p), 0) << command;
    return out;
}

TEST_P(ScreenFitTest, TheWindowFitsTheScreenAndShowsEveryTextWhole) {
    const Screen s = GetParam();
    testline::TempDir scratch;
    mkchannels::Params p;
    p.seed = 5;
    p.satellites = 8;
    p.tps = 60;
    p.channels = 1100;
    const std::string file = scratch.path() + "/many.bin";
    ASSERT_TRUE(mkchannels::WriteFile(file, mkchannels::Generate(p).bytes));
    const std::string fonts = std::string(LUMETRA_TEST_FONTS_DIR) + "/" + s.family + ".conf";
    // From the name of the font configuration to the family the probe must report. A family added
    // to AllScreens needs an entry here, or at() throws.
    const std::map<std::string, std::string> families = {
        {"dejavu", "DejaVu Sans"}, {"noto", "Noto Sans"}, {"liberation", "Liberation Sans"}};
    for (const plat::Point screen : {plat::Point{1366, 768}, plat::Point{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        const std::string config = scratch.path() + "/screen.json";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the probe starts. The dpi counts against a base of 96: 144 stands for a factor of
        // 1.5.
        std::ofstream(config) << "{\"screens\":[{\"name\":\"probe\",\"x\":0,\"y\":0,\"width\":"
                              << screen.x << ",\"height\":" << screen.y
                              << ",\"logicalDpi\":" << s.dpi
                              << ",\"logicalBaseDpi\":96,\"dpr\":1}]}";
        const std::string env = "FONTCONFIG_FILE='" + fonts +
                                "' QT_QPA_PLATFORM='offscreen:configfile=" + config + "'" +
                                (s.scaled ? "" : " QT_ENABLE_HIGHDPI_SCALING=0");
        ProbeOutput out = Probe(env, file);
        auto& r = out.numbers;
        // These stop the test, since the edges are read by index below.
        ASSERT_EQ(r["area"].size(), 4u);
        ASSERT_EQ(r["frame"].size(), 4u);
        // The family asked for, not a stand-in: else its Debian package
        // (scripts/deps.txt) is missing.
        EXPECT_EQ(out.family, families.at(s.family)) << fonts;
        // Left, top, right and bottom, in that order. References into a std::map stay valid when
        // the lookups below add further keys.
        const auto& a = r["area"];
        const auto& f = r["frame"];
        // The screen in the window system's own units: smaller when Qt scales.
        const int scale100 = s.scaled ? s.dpi * 100 / 96 : 100;
        // At 144 dpi scaled, scale100 is 150 and a width of 1920 becomes 1280. At 120 dpi, 1366
        // becomes 1092 by integer division, which is why one unit of difference is allowed.
        EXPECT_NEAR(a[2] - a[0], screen.x * 100 / scale100, 1);
        // The frame, title bar included, lies on the screen.
        EXPECT_GE(f[0], a[0]);
        EXPECT_GE(f[1], a[1]);
        EXPECT_LE(f[2], a[2]);
        EXPECT_LE(f[3], a[3]);
        EXPECT_LE(r["minimum"][0], r["size"][0]);
        EXPECT_LE(r["minimum"][1], r["size"][1]);
        // At least 1000 rows, so that four-digit numbers are among the texts and the zero asked
        // for in the next check means something.
        EXPECT_GE(r["rows"][0], 1000);
        EXPECT_EQ(r["cut"][0], 0);
        EXPECT_EQ(r["faults"][0] + r["large_faults"][0], 0);
        // The counts above do not tell what went wrong, so each text becomes a failure of its own.
        for (const std::string& fault : out.faults)
            ADD_FAILURE() << fault;
        // As large as the screen, every list's columns fill it.
        EXPECT_EQ(r["filled"][0], 4);
    }
}

// Seven cases for each family, two for each dpi less one at 96, so 21 in all. Each case starts the
// probe twice, once for each screen size.
std::vector<Screen> AllScreens() {
    std::vector<Screen> all;
    for (const char* family : {"dejavu", "noto", "liberation"})
        for (int dpi : {96, 120, 144, 192})
            for (bool scaled : {true, false})
                if (dpi != 96 || scaled) // at 96 dpi the two are one
                    all.push_back({family, dpi, scaled});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Fonts, ScreenFitTest, ::testing::ValuesIn(AllScreens()),
                         [](const auto& info) {
                             // Test names must be unique and free of spaces. The first letter is
                             // raised by ASCII arithmetic, which needs a lowercase letter: dejavu
                             // at 120 dpi unscaled becomes "Dejavu120LargerFont".
                             std::string name = info.param.family;
                             name[0] = static_cast<char>(name[0] - 'a' + 'A');
                             return name + std::to_string(info.param.dpi) +
                                    (info.param.scaled ? "Scaled" : "LargerFont");
                         });

} // namespace
} // namespace viewtest
