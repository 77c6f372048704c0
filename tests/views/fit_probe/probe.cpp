// Opens the main window on the screen the offscreen platform is given (its
// size and dpi set by the test), with FILE loaded, and prints how the window
// fits that screen and whether the channel list's cells show whole:
//   area L T R B / frame L T R B / minimum W H / size W H / rows N / cut N /
//   overlaps N (pairs of lists and buttons that cover one another)

#include "app/main_dlg.h"
#include "platform/application.h"
#include "platform/scripted_agent.h"
#include "platform/user_agent.h"
#include "res/resource_ids.h"

#include <cstdio>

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
        // Controls that should never cover one another: the lists, the
        // buttons below them, the progress bar.
        int overlaps = 0;
        const int ids[] = {res::IDC_SAT_LIST, res::IDC_TP_LIST,   res::IDC_CHANNEL_LIST,
                           res::IDC_FAV_LIST, res::IDC_TP_DELETE, res::IDC_GO,
                           res::IDC_CH_UP,    res::IDC_CH_DOWN,   res::IDC_CH_DELETE,
                           res::IDC_FAV_UP,   res::IDC_FAV_DOWN,  res::IDC_FAV_DELETE,
                           res::IDC_PROGRESS, res::IDC_ADD_TO_FAV};
        for (int i : ids)
            for (int j : ids) {
                const plat::Rect p = dlg.Item(i).WindowRect(), q = dlg.Item(j).WindowRect();
                if (i < j && p.left < q.right && q.left < p.right && p.top < q.bottom &&
                    q.top < p.bottom)
                    ++overlaps;
            }
        int cut = 0;
        const plat::ListView& list = dlg.m_channelList;
        for (int r = 0; r < list.GetItemCount(); ++r)
            for (int c = 0; c < list.GetHeaderItemCount(); ++c)
                cut += list.IsCellTextWhole(r, c) ? 0 : 1;
        std::printf("area %d %d %d %d\nframe %d %d %d %d\nminimum %d %d\nsize %d %d\nrows %d\ncut "
                    "%d\noverlaps %d\n",
                    a.left, a.top, a.right, a.bottom, f.left, f.top, f.right, f.bottom, m.x, m.y,
                    s.x, s.y, list.GetItemCount(), cut, overlaps);
        dlg.DestroyWindow();
    }
    plat::InstallAgent(nullptr);
    return 0;
}
