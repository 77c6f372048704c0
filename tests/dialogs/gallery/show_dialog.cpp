// SPDX-License-Identifier: GPL-3.0-or-later
// show_dialog: opens one dialog on the screen over a channel data file, for
// the dialogs' screenshots. Usage: show_dialog DIALOG-ID FILE (100 About,
// 132 TP Setting, 133 Channel Setting, 134 SAT SET, 139 SERIAL,
// 141 Add Channel, 143 Add Transponder, 150 Restore Version (three versions
// kept, one that no longer loads), 151 Sort Channels, 152 Apply Order,
// save_changes for the question about unsaved changes, or apply_summary
// for the box File > Apply Order From... ends with). Runs until the dialog
// is closed; with a third argument --faults it prints what
// Dialog::LayoutFaults finds, one a line, and ends.

#include "app/about_dlg.h"
#include "db/channel_db.h"
#include "dialogs/add_channel_dlg.h"
#include "dialogs/add_tp_dlg.h"
#include "dialogs/apply_order_dlg.h"
#include "dialogs/channel_setting_dlg.h"
#include "dialogs/restore_version_dlg.h"
#include "dialogs/sat_set_dlg.h"
#include "dialogs/serial_dlg.h"
#include "dialogs/sort_channels_dlg.h"
#include "dialogs/tp_setting_dlg.h"
#include "editing/channel_edits.h"
#include "editing/order_edits.h"
#include "editing/ordering/order_rows.h"
#include "res/resource_ids.h"

#include "platform/application.h"
#include "platform/user_agent.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    const bool faults = argc == 4 && std::strcmp(argv[3], "--faults") == 0;
    if (argc != 3 && !faults) {
        std::fprintf(stderr, "usage: show_dialog DIALOG-ID FILE [--faults]\n");
        return 2;
    }
    plat::InitApplication(argc, argv);
    plat::QuietPlatformWarnings();
    if (theDb.SetPath(argv[2]) != 1 || theDb.Load() != DB_OK) {
        std::fprintf(stderr, "show_dialog: %s cannot be loaded\n", argv[2]);
        return 1;
    }
    if (std::strcmp(argv[1], "save_changes") == 0) {
        const std::string path = argv[2];
        plat::AskSaveChanges("Save changes to " + path.substr(path.find_last_of('/') + 1) + "?");
        return 0;
    }
    if (std::strcmp(argv[1], "apply_summary") == 0) {
        // The list before a rescan as the reference: the rescan lost a few
        // channels and found a few new ones.
        const ordering::Reference ref = ordering::ReferenceFromDb(theDb);
        const std::vector<int> places = ordering::AllChannelsPlaces(theDb);
        std::vector<int> lost;
        for (std::size_t k = 0; k < places.size() && k < 60; k += 5)
            lost.push_back(ordering::ListedChannel(theDb, places[k]));
        DeleteChannels(theDb, lost);
        for (std::size_t k = 2; k < places.size() && k < 40; k += 9)
            if (ChannelRecord* c = theDb.Channel(ordering::ListedChannel(theDb, places[k]))) {
                c->serviceId = static_cast<std::uint16_t>(c->serviceId ^ 0x5a5a);
                std::snprintf(c->name, sizeof c->name, "New %zu", k);
            }
        const EditResult r = ApplyOrder(theDb, ref, {}, "aci_old.bin", 8);
        plat::MessageBox(r.messages.empty() ? std::string() : r.messages.front());
        return 0;
    }
    int firstChannel = 0;
    while (firstChannel < theDb.m_capacity && theDb.Channel(firstChannel)->tpNumber == 0)
        ++firstChannel;

    EditSession edits(theDb);
    std::unique_ptr<plat::Dialog> dlg;
    switch (std::atoi(argv[1])) {
    case res::IDD_ABOUTBOX:
        dlg = std::make_unique<CAboutDlg>();
        break;
    case res::IDD_TP_SETTING: {
        auto d = std::make_unique<CTpSettingDlg>(edits);
        d->m_selTpNumber = 1;
        dlg = std::move(d);
        break;
    }
    case res::IDD_CHANNEL_SETTING: {
        auto d = std::make_unique<CChannelSettingDlg>(edits);
        d->m_editChannel = firstChannel;
        dlg = std::move(d);
        break;
    }
    case res::IDD_SAT_SET: {
        auto d = std::make_unique<CSatSetDlg>(edits);
        d->m_selSatNumber = 0;
        dlg = std::move(d);
        break;
    }
    case res::IDD_SERIAL:
        dlg = std::make_unique<CSerialDlg>();
        break;
    case res::IDD_ADD_CHANNEL: {
        auto d = std::make_unique<CAddChannelDlg>(edits);
        d->m_tpNoText = "12";
        d->m_serviceIdText = "4711";
        d->m_pcrPidText = "512";
        d->m_videoPidText = "512";
        d->m_audioPidText = "650";
        d->m_nameText = "News 24";
        dlg = std::move(d);
        break;
    }
    case res::IDD_ADD_TP: {
        auto d = std::make_unique<CAddTpDlg>(edits);
        d->m_satNoText = "1";
        d->m_freqText = "11778";
        d->m_symbolRateText = "27500";
        dlg = std::move(d);
        break;
    }
    case res::IDD_RESTORE_VERSION: {
        auto d = std::make_unique<CRestoreVersionDlg>();
        d->m_rows = {{"2026-12-22 13:25:59", 412},
                     {"2026-12-20 09:02:11", 409},
                     {"2026-12-01 18:40:03", -1}};
        dlg = std::move(d);
        break;
    }
    case res::IDD_SORT_CHANNELS: {
        auto d = std::make_unique<CSortChannelsDlg>();
        d->m_what = "Sorts the stored order of the 3271 selected channels.";
        dlg = std::move(d);
        break;
    }
    case res::IDD_APPLY_ORDER: {
        auto d = std::make_unique<CApplyOrderDlg>();
        d->m_from = "aci_old.bin";
        d->m_hasGroups = true;
        dlg = std::move(d);
        break;
    }
    default:
        std::fprintf(stderr, "show_dialog: no dialog %s\n", argv[1]);
        return 2;
    }
    if (faults) {
        dlg->Create(false);
        for (const std::string& fault : dlg->LayoutFaults())
            std::printf("%s\n", fault.c_str());
        dlg->DestroyWindow();
        return 0;
    }
    dlg->DoModal();
    return 0;
}
