// The main window's routing of control notifications to their handlers.
// Entries whose handlers are not built yet report 0 and do nothing.

#include "app/main_dlg.h"

#include "res/resource_ids.h"

using namespace res;
using plat::Event;
using plat::Notification;

void CMainDlg::RegisterRoutes() {
    auto nothing = [](const Notification&) { return 0L; };
    auto to = [this](long (CMainDlg::*handler)(const Notification&)) {
        return [this, handler](const Notification& n) { return (this->*handler)(n); };
    };

    OnNotification(IDC_SAT_LIST, Event::Click, to(&CMainDlg::OnSatListClick));
    OnNotification(IDC_SAT_LIST, Event::DoubleClick, nothing);
    OnNotification(IDC_TP_LIST, Event::ItemChanged, to(&CMainDlg::OnTpListItemChanged));
    OnNotification(IDC_TP_LIST, Event::DoubleClick, nothing);
    OnNotification(IDC_TP_LIST, Event::KeyDown, nothing);
    OnNotification(IDC_CHANNEL_LIST, Event::Click, to(&CMainDlg::OnChannelListClick));
    OnNotification(IDC_CHANNEL_LIST, Event::DoubleClick, nothing);
    OnNotification(IDC_CHANNEL_LIST, Event::ItemChanged, to(&CMainDlg::OnChannelListItemChanged));
    OnNotification(IDC_CHANNEL_LIST, Event::KeyDown, nothing);
    OnNotification(IDC_CHANNEL_LIST, Event::BeginDrag, nothing);
    OnNotification(IDC_FAV_LIST, Event::Click, to(&CMainDlg::OnFavListClick));
    OnNotification(IDC_FAV_LIST, Event::KeyDown, nothing);
    for (int list : {IDC_SAT_LIST, IDC_TP_LIST, IDC_CHANNEL_LIST, IDC_FAV_LIST})
        OnNotification(list, Event::ColumnClick, nothing);
    OnNotification(IDC_FAV_GROUP, Event::SelChange, to(&CMainDlg::OnFavGroupSelChange));
    OnNotification(IDC_FAV_GROUP, Event::EditUpdate, nothing);

    OnClicked(IDC_ALL_CHANNELS, [this] { ShowAllChannels(); });
    for (int button : {IDC_ADD_TO_FAV, IDC_FAV_DOWN, IDC_FAV_UP, IDC_CH_DOWN, IDC_CH_UP,
                       IDC_TP_DELETE, IDC_CH_DELETE, IDC_FAV_DELETE, IDC_GO})
        OnClicked(button, [] {});
}
