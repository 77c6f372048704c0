// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted answers for tests and lumetra-cli.

#include "platform/scripted_agent.h"

#include "platform/dialog.h"

namespace plat {

// Stands in for a person: questions, messages and file requests are recorded first, then answered
// from the front of a queue, or with a fixed fallback when that queue is empty. A modal dialog is
// really created and worked through its own controls, so its handlers run and may close it at any
// step. Answers must therefore be queued before the code that asks for them runs.
void ScriptedAgent::MessageBox(const std::string& textUtf8, const std::string&) {
    m_messages.push_back(textUtf8);
}

bool ScriptedAgent::AskYesNo(const std::string& textUtf8, const std::string&) {
    m_questions.push_back(textUtf8);
    if (m_answers.empty())
        return false;
    bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

SaveChoice ScriptedAgent::AskSaveChanges(const std::string& textUtf8, const std::string&) {
    m_questions.push_back(textUtf8);
    if (m_saveChoices.empty())
        return SaveChoice::Discard;
    const SaveChoice choice = m_saveChoices.front();
    m_saveChoices.pop_front();
    return choice;
}

ChangedChoice ScriptedAgent::AskChangedOnDisk(const std::string& textUtf8, const std::string&) {
    m_questions.push_back(textUtf8);
    if (m_changedChoices.empty())
        return ChangedChoice::Cancel;
    const ChangedChoice choice = m_changedChoices.front();
    m_changedChoices.pop_front();
    return choice;
}

std::optional<std::string> ScriptedAgent::ChooseFile(const FileDialogOptions& options) {
    m_fileDialogs.push_back(options);
    if (m_files.empty())
        return std::nullopt;
    std::optional<std::string> answer = std::move(m_files.front());
    m_files.pop_front();
    return answer;
}

int ScriptedAgent::RunModal(Dialog& dialog) {
    m_modalCaptions.push_back(dialog.Template().caption ? dialog.Template().caption : "");
    ModalAnswer answer;
    // Taken off the queue before the dialog opens, so a dialog run from one of its handlers gets
    // the next answer. With none queued, the default press of 2 (IDCANCEL) cancels.
    if (!m_modals.empty()) {
        answer = std::move(m_modals.front());
        m_modals.pop_front();
    }
    // The queued answer is already used up when creation fails.
    if (!dialog.Create(false))
        return -1;
    for (const auto& [id, checked] : answer.checks) {
        Button b = dialog.Btn(id);
        // A click toggles a check box, so one already in the wanted state is left alone.
        if (dialog.IsOpen() && b.GetCheck() != checked)
            b.Click();
    }
    for (const auto& [id, index] : answer.choices)
        if (dialog.IsOpen())
            dialog.Combo(id).Choose(index);
    for (const auto& [id, text] : answer.texts)
        if (dialog.IsOpen())
            dialog.EditBox(id).Type(text);
    for (const auto& [id, text] : answer.keys)
        if (dialog.IsOpen()) {
            Edit e = dialog.EditBox(id);
            e.SetSel(-1, -1);
            e.TypeKeys(text);
        }
    if (answer.script && dialog.IsOpen())
        answer.script(dialog);
    if (dialog.IsOpen()) {
        // A command without an enabled button, such as a menu item, goes straight to OnCommand.
        Button b = dialog.Btn(answer.press);
        if (b.Exists() && b.IsEnabled())
            b.Click();
        else
            dialog.OnCommand(answer.press, Event::Clicked);
    }
    // A dialog that refused the answer (a failed check) is cancelled, as a
    // person giving up would.
    if (dialog.IsOpen())
        dialog.OnCommand(IDCANCEL, Event::Clicked);
    // OnCommand may leave the dialog open even for IDCANCEL; this ends it regardless.
    if (dialog.IsOpen())
        dialog.EndDialog(IDCANCEL);
    int result = dialog.GetResult();
    dialog.DestroyWindow();
    return result;
}

// Empties the records as well as the unused answers, unlike the DropQueued methods.
void ScriptedAgent::Clear() {
    m_files.clear();
    m_modals.clear();
    m_answers.clear();
    m_saveChoices.clear();
    m_changedChoices.clear();
    m_questions.clear();
    m_messages.clear();
    m_fileDialogs.clear();
    m_modalCaptions.clear();
}

} // namespace plat
