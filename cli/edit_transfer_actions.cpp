// SPDX-License-Identifier: GPL-3.0-or-later
// A transfer started by a gesture runs on the worker while this thread
// serves the window, as the window's own event loop would.

#include "cli/edit_transfer_actions.h"

#include "cli/edit_actions.h"
#include "cli/edit_dialog_actions.h"
#include "link/serial_port.h"
#include "platform/application.h"
#include "res/resource_ids.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace cli {

namespace {

const std::string kCancelAfter = "cancel-after=";
const std::string kAnswer = "answer=";

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

bool IsTransferModifier(const std::string& word) {
    return StartsWith(word, kCancelAfter) || StartsWith(word, kAnswer);
}

bool RunTransferEditAction(OffscreenWindow& w, const std::string& action,
                           const std::vector<std::string>& modifiers, std::string& error) {
    const bool send = action != "receive";
    std::int64_t cancelAt = -1;
    bool sendAnyway = false;
    // Unsaved changes are kept unless the script says otherwise.
    plat::SaveChoice keep = plat::SaveChoice::Cancel;
    for (const std::string& m : modifiers) {
        int bytes = 0;
        if (StartsWith(m, kCancelAfter)) {
            if (!ParseInt(m.substr(kCancelAfter.size()), bytes) || bytes < 0) {
                error = "Action \"" + m + "\": cancel-after= takes a number of bytes, 0 or more.";
                return false;
            }
            cancelAt = bytes;
        } else if (send) {
            if (m != "answer=yes" && m != "answer=no") {
                error = "Action \"" + m + "\": the answer to send= is yes or no.";
                return false;
            }
            sendAnyway = m == "answer=yes";
        } else if (!ParseSaveChoice(m, keep, error)) {
            return false;
        }
    }
    CMainDlg& dlg = w.Window();
    plat::ScriptedAgent& agent = w.Agent();
    if (send) {
        agent.QueueFile(action.substr(5));
        agent.QueueAnswer(sendAnyway);
    } else {
        agent.QueueSaveChoice(keep);
    }
    // Pressed by the worker the moment the data reaches that many bytes, so
    // that a script reaches the same point on a fast line as on a slow one.
    if (cancelAt > 0)
        dlg.m_transferUi.CancelAtBytes(cancelAt);
    const bool chosen = dlg.ChooseMenuItem(send ? res::ID_SEND_DATA : res::ID_RECEIVE_DATA);
    if (chosen && cancelAt == 0)
        dlg.Btn(res::IDC_CANCEL_TRANSFER).Click();
    while (theSerialPort.WorkerBusy() || !dlg.IsWindowEnabled()) {
        plat::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    plat::ProcessEvents();
    theSerialPort.WaitForWorker();
    dlg.m_transferUi.CancelAtBytes(-1);
    // Answers no question took must not answer a later one.
    agent.DropQueuedFiles();
    agent.DropQueuedAnswers();
    agent.DropQueuedSaveChoices();
    if (!chosen) {
        error = "Action \"" + action + "\": the menu item is greyed.";
        return false;
    }
    return true;
}

} // namespace cli
