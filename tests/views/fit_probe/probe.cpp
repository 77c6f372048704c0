// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the main window on the screen the offscreen platform is given (its
// size and dpi set by the test), with FILE loaded, and prints how the window
// fits that screen and whether the channel list's cells show whole:
//   area L T R B / frame L T R B / minimum W H / size W H / rows N / cut N /
//   faults N (what LayoutFaults finds) / family NAME (the font's) / fault TEXT
//   (each of those faults) / filled N (lists whose columns fill them when the
//   window is made as large as the screen) / large_faults N (the faults then)

#include "app/main_dlg.h"
#include "platform/application.h"
#include "platform/scripted_agent.h"
#include "platform/user_agent.h"
#include "res/resource_ids.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_fit_probe FILE\n");
        return 2;
    }
    plat::QuietPlatformWarnings();
    plat::EnsureApplication();
    plat::ScriptedAgent agent;
    plat::InstallAgent(&agent);
    {
        CMainDlg dlg;
        dlg.m_startupPath = argv[1];
        if (!dlg.Create(false))
            return 1;
        dlg.ShowWindow(true);
        const plat::Rect a = dlg.ScreenArea();
        const plat::Rect f = dlg.FrameRect();
        const plat::Point m = dlg.MinimumWindowSize();
        const plat::Point s = dlg.WindowSize();
        const std::vector<std::string> faults = dlg.LayoutFaults();
        int cut = 0;
        const plat::ListView& list = dlg.m_channelList;
        for (int r = 0; r < list.GetItemCount(); ++r)
            for (int c = 0; c < list.GetHeaderItemCount(); ++c)
                cut += list.IsCellTextWhole(r, c) ? 0 : 1;
        std::printf("area %d %d %d %d\nframe %d %d %d %d\nminimum %d %d\nsize %d %d\nrows %d\ncut "
                    "%d\nfaults %d\n",
                    a.left, a.top, a.right, a.bottom, f.left, f.top, f.right, f.bottom, m.x, m.y,
                    s.x, s.y, list.GetItemCount(), cut, static_cast<int>(faults.size()));
        std::printf("family %s\n", dlg.FontFamily().c_str());
        for (const std::string& fault : faults)
            std::printf("fault %s\n", fault.c_str());
        // Made as large as the screen: the lists' columns fill their lists.
        dlg.ResizeWindow({a.right - a.left - (f.right - f.left - s.x),
                          a.bottom - a.top - (f.bottom - f.top - s.y)});
        int filled = 0;
        for (const plat::ListView* l :
             {&dlg.m_satList, &dlg.m_tpList, &dlg.m_channelList, &dlg.m_favList})
            filled += l->ColumnsFillTheList() ? 1 : 0;
        const std::vector<std::string> large = dlg.LayoutFaults();
        std::printf("filled %d\nlarge_faults %d\n", filled, static_cast<int>(large.size()));
        for (const std::string& fault : large)
            std::printf("fault %s (large)\n", fault.c_str());
        dlg.DestroyWindow();
    }
    plat::InstallAgent(nullptr);
    return 0;
}
