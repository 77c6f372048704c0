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
    OnNotification(IDC_FAV_LIST, Event::KeyDown, to(&CMainDlg::OnFavListKeyDown));
    OnNotification(IDC_SAT_LIST, Event::ColumnClick, to(&CMainDlg::OnSatListColumnClick));
    OnNotification(IDC_TP_LIST, Event::ColumnClick, to(&CMainDlg::OnTpListColumnClick));
    OnNotification(IDC_CHANNEL_LIST, Event::ColumnClick, to(&CMainDlg::OnChannelListColumnClick));
    OnNotification(IDC_FAV_LIST, Event::ColumnClick, to(&CMainDlg::OnFavListColumnClick));
    OnNotification(IDC_FAV_GROUP, Event::SelChange, to(&CMainDlg::OnFavGroupSelChange));
    OnNotification(IDC_FAV_GROUP, Event::EditUpdate, to(&CMainDlg::OnFavGroupEditUpdate));

    OnClicked(IDC_ALL_CHANNELS, [this] { ShowAllChannels(); });
    OnClicked(IDC_ADD_TO_FAV, [this] { AddSelectedToFavourites(); });
    OnClicked(IDC_FAV_DOWN, [this] { MoveFavsDown(); });
    OnClicked(IDC_FAV_UP, [this] { MoveFavsUp(); });
    OnClicked(IDC_CH_DOWN, [this] { MoveChannelsDown(); });
    OnClicked(IDC_CH_UP, [this] { MoveChannelsUp(); });
    // "Fav Delete" does what the Delete key does in the favourites list.
    OnClicked(IDC_FAV_DELETE, [this] { RemoveFavourites(); });
    for (int button : {IDC_TP_DELETE, IDC_CH_DELETE, IDC_GO})
        OnClicked(button, [] {});
}
