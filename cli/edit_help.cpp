// SPDX-License-Identifier: GPL-3.0-or-later
// Made from the action table and the name tables, so --help lists exactly
// the actions the program performs.

#include "cli/edit_help.h"

#include "cli/edit_action_table.h"
#include "cli/edit_messages.h"
#include "cli/edit_names.h"

namespace cli {

// Builds the text in one pass: one aligned entry for each row of kEditActions, in table order,
// then fixed prose into which the column, field and informing-message helpers insert their lists.
// It only reads those tables and returns a new string, so it needs no window or loaded file.
std::string EditActionsHelp() {
    constexpr std::size_t kWordColumn = 29;
    std::string text = "Actions (gestures, performed in order):\n";
    for (const EditActionInfo& a : kEditActions) {
        std::string word = "  " + std::string(a.name);
        // An action whose table value is empty is shown as a bare word, without "=".
        if (!a.value.empty())
            word += "=" + std::string(a.value);
        // A 7-character word gets 22 spaces and a 28-character word gets one; from 29 on, the help
        // moves to the next line, so word and help never touch.
        word += word.size() < kWordColumn ? std::string(kWordColumn - word.size(), ' ')
                                          : "\n" + std::string(kWordColumn, ' ');
        // Only the start of the help is aligned here; a help text with its own line breaks must
        // bring its own indentation.
        text += word + std::string(a.help) + "\n";
    }
    // ColumnNamesHelp and FieldNamesHelp must end with a newline, because the next sentence
    // follows directly; InformingMessagesHelp must not, because a full stop does.
    text += "ROWS: \"No\" values such as 1,4-6, or all.\n"
            "KEY: name, sid, sat (satellite, TP frequency, SID) or type (TV before radio, then\n"
            "  name); KEY:desc sorts descending. fav-sort takes name or sid.\n"
            "COL: a column's number (from 0) or its name:\n" +
            ColumnNamesHelp() +
            "answer=ITEMS right after a gesture that opens a dialog: FIELD=TEXT types TEXT into\n"
            "  FIELD (\\, is a comma), FIELD clicks it, FIELD:N chooses item N of it; a last ok\n"
            "  or cancel presses it (none: cancel). FIELD is a name or a control id:\n" +
            FieldNamesHelp() +
            "  After open=, open-recent=, close, restore-version= or receive: answer=save,\n"
            "  answer=discard or answer=cancel to the question about unsaved changes (none:\n"
            "  cancel). After send=: answer=yes sends a file that is not a channel data file.\n"
            "Message boxes are printed on stderr as \"message: TEXT\", questions as\n"
            "\"question: TEXT\". A gesture the window refuses (a dialog's OK, a move, an add, a\n"
            "transfer, a restore, undo or redo with nothing to take back) ends the script\n"
            "there with exit status 1, and nothing is saved. Messages that only inform do not:\n"
            "  " +
            InformingMessagesHelp() +
            ".\n"
            "After close, --save and --save-as have nothing to save (exit 1).\n"
            "Example: lumetra-cli edit F.bin --save sat=3 dbl-tp=17 "
            "answer=frequency=11778,symbol-rate=27500,auto,ok";
    return text;
}

} // namespace cli
