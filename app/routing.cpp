// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's routing of control notifications to their handlers.

#include "app/main_dlg.h"

#include "res/resource_ids.h"

#include <functional>
#include <type_traits>

using namespace res;
using plat::Event;
using plat::Notification;

void CMainDlg::RegisterRoutes() {
    // A handler whose edit the status line tells.
    auto reported = [this](Gesture g, std::function<long(const Notification&)> handler) {
        return [this, g, handler](const Notification& n) {
            long result = 0;
            Reported(g, [&] { result = handler(n); });
            return result;
        };
    };
    // Routes to a handler of one of the lists.
    auto to = [](auto& list,
                 long (std::remove_reference_t<decltype(list)>::*handler)(const Notification&)) {
        return [&list, handler](const Notification& n) { return (list.*handler)(n); };
    };

    OnNotification(IDC_SAT_LIST, Event::Click, to(m_sats, &CSatList::OnClick));
    OnNotification(IDC_SAT_LIST, Event::DoubleClick, to(m_sats, &CSatList::OnDoubleClick));
    OnNotification(IDC_TP_LIST, Event::ItemChanged, to(m_tps, &CTpList::OnItemChanged));
    OnNotification(IDC_TP_LIST, Event::DoubleClick, to(m_tps, &CTpList::OnDoubleClick));
    OnNotification(IDC_TP_LIST, Event::KeyDown,
                   reported(Gesture::TpDelete, to(m_tps, &CTpList::OnKeyDown)));
    OnNotification(IDC_CHANNEL_LIST, Event::Click, to(m_channels, &CChannelList::OnClick));
    OnNotification(IDC_CHANNEL_LIST, Event::DoubleClick,
                   to(m_channels, &CChannelList::OnDoubleClick));
    OnNotification(IDC_CHANNEL_LIST, Event::ItemChanged,
                   to(m_channels, &CChannelList::OnItemChanged));
    OnNotification(IDC_CHANNEL_LIST, Event::KeyDown,
                   reported(Gesture::ChannelDelete, to(m_channels, &CChannelList::OnKeyDown)));
    OnNotification(IDC_CHANNEL_LIST, Event::BeginDrag, to(m_channels, &CChannelList::OnBeginDrag));
    OnNotification(IDC_FAV_LIST, Event::Click, to(m_favs, &CFavList::OnClick));
    OnNotification(IDC_FAV_LIST, Event::KeyDown,
                   reported(Gesture::FavDelete, to(m_favs, &CFavList::OnKeyDown)));
    OnNotification(IDC_SAT_LIST, Event::ColumnClick, to(m_sats, &CSatList::OnColumnClick));
    OnNotification(IDC_TP_LIST, Event::ColumnClick, to(m_tps, &CTpList::OnColumnClick));
    OnNotification(IDC_CHANNEL_LIST, Event::ColumnClick,
                   to(m_channels, &CChannelList::OnColumnClick));
    OnNotification(IDC_FAV_LIST, Event::ColumnClick, to(m_favs, &CFavList::OnColumnClick));
    OnNotification(IDC_FAV_GROUP, Event::SelChange, to(m_favs, &CFavList::OnGroupSelChange));
    OnNotification(IDC_FAV_GROUP, Event::EditUpdate, to(m_favs, &CFavList::OnGroupEditUpdate));

    OnClicked(IDC_ALL_CHANNELS, [this] {
        m_channels.ShowAllChannels();
        ClearListHighlights();
    });
    OnClicked(IDC_ADD_TO_FAV, [this] {
        Reported(Gesture::AddToFav, [this] { m_favs.AddSelectedToFavourites(); });
    });
    OnClicked(IDC_FAV_DOWN,
              [this] { Reported(Gesture::FavDown, [this] { m_favs.MoveFavsDown(); }); });
    OnClicked(IDC_FAV_UP, [this] { Reported(Gesture::FavUp, [this] { m_favs.MoveFavsUp(); }); });
    OnClicked(IDC_CH_DOWN, [this] {
        Reported(Gesture::ChannelDown, [this] { m_channels.MoveChannelsDown(); });
    });
    OnClicked(IDC_CH_UP,
              [this] { Reported(Gesture::ChannelUp, [this] { m_channels.MoveChannelsUp(); }); });
    // "Fav Delete" does what the Delete key does in the favourites list.
    OnClicked(IDC_FAV_DELETE,
              [this] { Reported(Gesture::FavDelete, [this] { m_favs.RemoveFavourites(); }); });
    OnClicked(IDC_TP_DELETE,
              [this] { Reported(Gesture::TpDelete, [this] { m_tps.DeleteSelectedTp(); }); });
    OnClicked(IDC_CH_DELETE, [this] {
        Reported(Gesture::ChannelDelete, [this] { m_channels.DeleteSelectedChannels(true); });
    });
    OnClicked(IDC_GO, [this] { MoveToTypedRow(); });
    OnNotification(IDC_FIND, Event::EditUpdate, [this](const Notification&) {
        OnFindEdit();
        return 0L;
    });
    OnClicked(IDC_CANCEL_TRANSFER, [this] { CancelTransfer(); });
}
