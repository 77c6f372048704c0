// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything a person answers (message boxes, file dialogs, modal dialogs)
// goes through one agent: the window installs the real one, tests and
// lumetra-cli a scripted one.

#include <optional>
#include <string>

namespace plat {

class Dialog;

struct FileDialogOptions {
    bool save = false;
    std::string defaultExt;  // without the dot
    std::string initialName; // offered file name
    std::string folder;      // the folder the dialog opens in ("": the platform's choice)
    std::string filter;      // "Name|pattern|Name|pattern|"
    bool hideReadOnly = true;
    bool mustExist = false;       // open: refuse names of missing files
    bool promptOverwrite = false; // save: ask before replacing a file
    std::string title;            // the dialog's caption ("": "Open" or "Save As")
};

// The answers to "Save changes to NAME?".
enum class SaveChoice { Save, Discard, Cancel };
// The answers to "NAME has changed on disk since it was opened.".
enum class ChangedChoice { Overwrite, SaveAs, Cancel };

class UserAgent {
public:
    virtual ~UserAgent() = default;
    // A message box with an OK button; returns when it is dismissed.
    virtual void MessageBox(const std::string& textUtf8, const std::string& captionUtf8) = 0;
    // The chosen full path (default extension added), nullopt when cancelled.
    virtual std::optional<std::string> ChooseFile(const FileDialogOptions& options) = 0;
    // Runs the dialog modally and returns its EndDialog value.
    virtual int RunModal(Dialog& dialog) = 0;
    // A question with Yes and No buttons; true for Yes. An agent that cannot
    // ask says No, the answer that changes nothing.
    virtual bool AskYesNo(const std::string& textUtf8, const std::string& captionUtf8);
    // A question with Save, Discard and Cancel buttons. An agent that cannot
    // ask says Cancel, the answer that loses nothing.
    virtual SaveChoice AskSaveChanges(const std::string& textUtf8, const std::string& captionUtf8);
    // A question with Overwrite, Save As... and Cancel buttons, Cancel the
    // default. An agent that cannot ask says Cancel.
    virtual ChangedChoice AskChangedOnDisk(const std::string& textUtf8,
                                           const std::string& captionUtf8);
};

// The agent in use; the real one when none was installed.
UserAgent& Agent();
// Installs an agent (nullptr: back to the real one). The caller keeps it alive.
void InstallAgent(UserAgent* agent);

// Message box through the agent, captioned with the program's name.
void MessageBox(const std::string& textUtf8);
// Yes/No question through the agent, captioned likewise; true for Yes.
bool AskYesNo(const std::string& textUtf8);
// Save/Discard/Cancel question through the agent, captioned likewise.
SaveChoice AskSaveChanges(const std::string& textUtf8);
// Overwrite/Save As.../Cancel question through the agent, captioned likewise.
ChangedChoice AskChangedOnDisk(const std::string& textUtf8);

} // namespace plat
