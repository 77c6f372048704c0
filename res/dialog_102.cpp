// SPDX-License-Identifier: GPL-3.0-or-later
// Template 102, the main window.

#include "res/icons.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

constexpr std::uint32_t kList = st::SHOW_SEL_ALWAYS | st::EDIT_LABELS | st::TABSTOP;

// A larger window gives its extra width to the lists, a quarter each to the
// satellite and TP lists and to the favourites, half to the channels; its
// extra height half each to the satellite and TP lists, all to the channels
// and favourites. The other controls keep their places beside the list
// they serve: the channel list's left or right edge, the favourites' left.
constexpr plat::Grow kByChannels = {25, 100, 25, 100};
constexpr plat::Grow kByChannelsEnd = {75, 100, 75, 100};
constexpr plat::Grow kByFavs = {75, 100, 75, 100};

constexpr plat::ControlTemplate Grown(plat::ControlTemplate t, plat::Grow grow) {
    t.grow = grow;
    return t;
}

const plat::ControlTemplate kControls[] = {
    Grown({IDC_SAT_LIST, ControlKind::ListView, "", 7, 17, 151, 125,
           kList | st::SINGLE_SEL | st::SUNKEN},
          {0, 0, 25, 50}),
    Grown({IDC_TP_LIST, ControlKind::ListView, "", 7, 154, 151, 129, kList | st::SINGLE_SEL},
          {0, 50, 25, 100}),
    Grown({IDC_CHANNEL_LIST, ControlKind::ListView, "", 159, 17, 319, 267, kList},
          {25, 0, 75, 100}),
    Grown({IDC_FAV_LIST, ControlKind::ListView, "", 501, 17, 114, 267, kList}, {75, 0, 100, 100}),
    Grown({IDC_TP_DELETE, ControlKind::PushButton, "TP Delete", 51, 289, 67, 13, st::TABSTOP},
          {12, 100, 12, 100}),
    Grown({IDC_MOVE_TO, ControlKind::Edit, "", 237, 289, 37, 12, st::AUTO_HSCROLL | st::TABSTOP},
          kByChannels),
    Grown({IDC_GO, ControlKind::PushButton, "Go", 285, 289, 33, 12, st::TABSTOP}, kByChannels),
    Grown({IDC_CH_UP, ControlKind::PushButton, "Up", 332, 296, 42, 16, st::TABSTOP},
          kByChannelsEnd),
    Grown({IDC_CH_DOWN, ControlKind::PushButton, "Down", 382, 296, 40, 16, st::TABSTOP},
          kByChannelsEnd),
    Grown({IDC_CH_DELETE, ControlKind::PushButton, "Ch Delete", 434, 296, 45, 16, st::TABSTOP},
          kByChannelsEnd),
    Grown({IDC_FAV_UP, ControlKind::PushButton, "Up", 505, 297, 28, 15, st::TABSTOP}, kByFavs),
    Grown({IDC_FAV_DOWN, ControlKind::PushButton, "Down", 539, 297, 25, 15, st::TABSTOP}, kByFavs),
    Grown({IDC_FAV_DELETE, ControlKind::PushButton, "Fav Delete", 571, 296, 44, 16, st::TABSTOP},
          kByFavs),
    Grown({IDC_ADD_TO_FAV, ControlKind::PushButton, "==>", 478, 17, 23, 267,
           st::FLAT | st::SUNKEN | st::TABSTOP},
          {75, 0, 75, 100}),
    Grown({IDC_ALL_CHANNELS, ControlKind::PushButton, "All Channels", 173, 3, 61, 11, st::TABSTOP},
          {25, 0, 25, 0}),
    Grown(
        {IDC_FAV_GROUP, ControlKind::ComboDropDown, "", 525, 1, 87, 101, st::VSCROLL | st::TABSTOP},
        {75, 0, 75, 0}),
    Grown({-1, ControlKind::StaticCenter, "Satellites", 60, 3, 61, 11}, {12, 0, 12, 0}),
    Grown({-1, ControlKind::StaticCenter, "TP List", 60, 143, 61, 11}, {12, 50, 12, 50}),
    Grown({-1, ControlKind::StaticCenter, "Channel List", 255, 3, 61, 11}, {50, 0, 50, 0}),
    Grown({-1, ControlKind::StaticCenter, "Favorite Group", 463, 3, 61, 11}, {75, 0, 75, 0}),
    // The bar leaves room at its end for the transfer's Cancel (our addition).
    Grown({IDC_PROGRESS, ControlKind::Progress, "", 7, 322, 556, 12, st::SMOOTH},
          {0, 100, 100, 100}),
    Grown({IDC_CANCEL_TRANSFER, ControlKind::PushButton, "Cancel", 567, 321, 48, 14,
           st::TABSTOP | st::DISABLED},
          {100, 100, 100, 100}),
    Grown({IDC_STATUS, ControlKind::Static, "", 13, 306, 306, 15}, {0, 100, 25, 100}),
    Grown({IDC_CH_COUNT, ControlKind::Static, "0 Ch", 166, 290, 30, 10}, kByChannels),
    Grown({-1, ControlKind::Static, "move to", 197, 290, 39, 10}, kByChannels),
    Grown({-1, ControlKind::GroupBox, "Channel Up/Down", 326, 284, 103, 34}, kByChannelsEnd),
    Grown({-1, ControlKind::GroupBox, "Fav Up/Down", 501, 284, 67, 33}, kByFavs),
    // Find: a filter of the channel list, shown by Ctrl+F.
    Grown({IDC_FIND_LABEL, ControlKind::Static, "Find", 322, 4, 18, 8, st::HIDDEN}, {50, 0, 50, 0}),
    Grown({IDC_FIND, ControlKind::Edit, "", 341, 2, 112, 12,
           st::HIDDEN | st::AUTO_HSCROLL | st::TABSTOP},
          {50, 0, 75, 0}),
    Grown({IDC_HIDDEN_DEFAULT, ControlKind::DefPushButton, "?????", 374, 3, 50, 10, st::HIDDEN},
          {50, 0, 50, 0}),
};

} // namespace

const plat::DialogTemplate DIALOG_102 = {
    IDD_MAIN,
    "Lumetra",
    622,
    341,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::MINIMIZE_BOX |
        plat::dlgstyle::CENTER | plat::dlgstyle::APP_WINDOW | plat::dlgstyle::RESIZABLE,
    kControls,
    &MENU_138,
    ICON_128,
};

} // namespace res
