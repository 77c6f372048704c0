// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A user agent that answers from a script and records every question, so
// that tests and lumetra-cli never wait on a person.

#include "platform/user_agent.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class ScriptedAgent : public UserAgent {
public:
    // How a modal dialog is answered, in this order: boxes ticked (radio
    // buttons too), items chosen from drop-down lists, texts typed whole,
    // texts typed key by key (each edit's cursor at the end of its text),
    // then the button pressed (IDOK, IDCANCEL or any command). Controls by id.
    struct ModalAnswer {
        std::vector<std::pair<int, std::string>> texts;
        std::vector<std::pair<int, bool>> checks;
        int press = 2;
        std::vector<std::pair<int, int>> choices;
        std::vector<std::pair<int, std::string>> keys;
        // Gestures of any kind on the open dialog, after all of the above
        // and before the button is pressed.
        std::function<void(Dialog&)> script;
    };

    void MessageBox(const std::string& textUtf8, const std::string& captionUtf8) override;
    std::optional<std::string> ChooseFile(const FileDialogOptions& options) override;
    int RunModal(Dialog& dialog) override;
    bool AskYesNo(const std::string& textUtf8, const std::string& captionUtf8) override;
    // Unanswered, the save question says Discard, so that a script written
    // for the window as it was before the question goes on as it did.
    SaveChoice AskSaveChanges(const std::string& textUtf8, const std::string& captionUtf8) override;
    void QueueSaveChoice(SaveChoice choice) { m_saveChoices.push_back(choice); }
    void DropQueuedSaveChoices() { m_saveChoices.clear(); }
    // Unanswered, the question of a file changed on disk says Cancel.
    ChangedChoice AskChangedOnDisk(const std::string& textUtf8,
                                   const std::string& captionUtf8) override;
    void QueueChangedChoice(ChangedChoice choice) { m_changedChoices.push_back(choice); }
    void DropQueuedChangedChoices() { m_changedChoices.clear(); }

    // Answers, used in order; an empty queue cancels.
    void QueueFile(std::optional<std::string> path) { m_files.push_back(std::move(path)); }
    void DropQueuedFiles() { m_files.clear(); }
    void QueueModal(ModalAnswer answer) { m_modals.push_back(std::move(answer)); }
    // Answers to Yes/No questions, used in order; an empty queue says No.
    void QueueAnswer(bool yes) { m_answers.push_back(yes); }
    void DropQueuedAnswers() { m_answers.clear(); }
    // Drops the answers no dialog has used.
    void DropQueuedModals() { m_modals.clear(); }

    const std::vector<std::string>& Messages() const { return m_messages; }
    const std::vector<FileDialogOptions>& FileDialogs() const { return m_fileDialogs; }
    // The questions asked, in order (they are not in Messages()).
    const std::vector<std::string>& Questions() const { return m_questions; }
    // Captions of the modal dialogs run, in order.
    const std::vector<std::string>& Modals() const { return m_modalCaptions; }
    void Clear();

private:
    std::deque<std::optional<std::string>> m_files;
    std::deque<ModalAnswer> m_modals;
    std::deque<SaveChoice> m_saveChoices;
    std::deque<ChangedChoice> m_changedChoices;
    std::deque<bool> m_answers;
    std::vector<std::string> m_questions;
    std::vector<std::string> m_messages;
    std::vector<FileDialogOptions> m_fileDialogs;
    std::vector<std::string> m_modalCaptions;
};

} // namespace plat
