// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The actions of lumetra-cli edit, one row each: the word, what follows its
// "=", the line --help gives it and the unit that performs it. Plain data,
// so that lumetra-cli, which never loads the window, shows the same words
// in its summary as the window program runs; --help, the summary and the
// fuzzer's dictionary are all made from or checked against this table.

#include <array>
#include <cstddef>
#include <string_view>

namespace cli {

// Which part of the window program performs an action; each has one
// handler there.
enum class EditUnit {
    Lists,    // clicks, buttons, keys and drags on the four lists
    Window,   // Find, Export as CSV, the frame and the columns
    Rows,     // the clicks that choose rows and the CSV of a list
    Dialog,   // gestures that open a dialog or ask about unsaved changes
    History,  // File > Restore Version
    Transfer, // Send Data and Receive Data, run to their end
    Order,    // the tools that put the list in order
    Follower, // words that only follow another action (answer=, cancel-after=)
};

struct EditActionInfo {
    std::string_view name;
    // What follows "name=" (empty: the action is the bare word).
    std::string_view value;
    std::string_view help;
    EditUnit unit;
};

inline constexpr EditActionInfo kEditActions[] = {
    {"sat", "N", "click the satellite row whose \"No\" is N", EditUnit::Rows},
    {"tp", "N", "click the TP row whose \"No\" is N", EditUnit::Rows},
    {"all", "", "the \"All Channels\" button", EditUnit::Rows},
    {"group", "G", "choose favourite group G (0 to 7)", EditUnit::Rows},
    {"select", "ROWS", "select channel rows", EditUnit::Rows},
    {"favselect", "ROWS", "select favourite rows", EditUnit::Rows},
    {"export", "LIST", "print satellites, tps, channels or favourites as CSV", EditUnit::Rows},
    {"add-fav", "", "\"==>\"", EditUnit::Lists},
    {"fav-delete", "", "\"Fav Delete\"", EditUnit::Lists},
    {"fav-del-key", "", "the Delete key in the favourites list", EditUnit::Lists},
    {"rename-group", "NAME", "NAME typed into the group combo, key by key", EditUnit::Lists},
    {"up", "", "the channel \"Up\" button", EditUnit::Lists},
    {"down", "", "the channel \"Down\" button", EditUnit::Lists},
    {"fav-up", "", "the favourite \"Up\" button", EditUnit::Lists},
    {"fav-down", "", "the favourite \"Down\" button", EditUnit::Lists},
    {"sort", "LIST:COL", "click header COL of satellites, tps, channels or favourites",
     EditUnit::Lists},
    {"tp-delete", "", "\"TP Delete\"", EditUnit::Lists},
    {"tp-del-key", "", "the Delete key in the TP list", EditUnit::Lists},
    {"ch-delete", "", "\"Ch Delete\"", EditUnit::Lists},
    {"ch-del-key", "", "the Delete key in the channel list", EditUnit::Lists},
    {"move-to", "N", "N typed into \"move to\", then \"Go\"", EditUnit::Lists},
    {"move-to-enter", "N", "N typed into \"move to\", then Enter", EditUnit::Lists},
    {"undo", "", "Edit > Undo", EditUnit::Lists},
    {"redo", "", "Edit > Redo", EditUnit::Lists},
    {"ctrl-z", "", "Ctrl+Z in the channel list", EditUnit::Lists},
    {"drag", "N", "drag the selected channels onto channel row N", EditUnit::Lists},
    {"drag-fav", "", "drag the selected channels onto the favourites", EditUnit::Lists},
    {"dbl-sat", "N", "double-click satellite N (opens SAT SET)", EditUnit::Dialog},
    {"dbl-tp", "N", "double-click TP N (opens TP Setting)", EditUnit::Dialog},
    {"dbl-ch", "N", "double-click channel N (opens Channel Setting)", EditUnit::Dialog},
    {"add-tp", "", "Add > Transponder", EditUnit::Dialog},
    {"add-channel", "", "Add > Channel", EditUnit::Dialog},
    {"serial-set", "", "Transmit > Serial Set", EditUnit::Dialog},
    {"open", "PATH", "File > Open choosing PATH", EditUnit::Dialog},
    {"open-recent", "N", "File > Recent Files item N (1 the last opened)", EditUnit::Dialog},
    {"close", "", "the window's close box", EditUnit::Dialog},
    {"restore-version", "N", "File > Restore Version, version N (1 the newest)", EditUnit::History},
    {"answer", "ITEMS", "the answer to the dialog or question the action before opened",
     EditUnit::Follower},
    {"find", "TEXT", "Edit > Find with TEXT (find= is Escape)", EditUnit::Window},
    {"export-csv", "PATH", "File > Export as CSV to PATH", EditUnit::Window},
    {"resize", "WxH", "the window's frame dragged to W x H pixels", EditUnit::Window},
    {"column-width", "LIST:COL:PX", "header COL's right edge dragged to a width of PX pixels",
     EditUnit::Window},
    {"sort-order", "KEY[:desc]",
     "Edit > Sort Channels... in the channel list, by name, sid, sat or type", EditUnit::Order},
    {"fav-sort", "KEY[:desc]", "the same in the favourites list: its group, by name or sid",
     EditUnit::Order},
    {"apply-order", "PATH", "File > Apply Order From... with the channel data file or CSV PATH",
     EditUnit::Order},
    {"unmatched", "start", "after apply-order=: the channels the reference lacks go first",
     EditUnit::Follower},
    {"favourites", "", "after apply-order=: the reference's favourite groups are taken too",
     EditUnit::Follower},
    {"select-duplicates", "", "Edit > Select Duplicates", EditUnit::Order},
    {"import-csv", "PATH[:order]", "File > Import CSV from PATH (:order: the rows' order too)",
     EditUnit::Order},
    {"send", "PATH", "Transmit > Send Data with PATH, run to its end", EditUnit::Transfer},
    {"receive", "", "Transmit > Receive Data, run to its end", EditUnit::Transfer},
    {"cancel-after", "BYTES", "right after send= or receive: Cancel once BYTES have moved",
     EditUnit::Follower},
};

// The row of the action word (name=value, or a bare name); nullptr for a
// word that is no action.
constexpr const EditActionInfo* FindEditAction(std::string_view word) {
    const std::size_t eq = word.find('=');
    const std::string_view name = word.substr(0, eq);
    for (const EditActionInfo& a : kEditActions)
        if (a.name == name && a.value.empty() == (eq == std::string_view::npos))
            return &a;
    return nullptr;
}

namespace edit_table_detail {

inline constexpr std::string_view kSummaryLead = "Replay a user's gestures on the window:";

// Calls put for each piece of the summary, in order.
template <class Put> constexpr void SummaryPieces(Put put) {
    put(kSummaryLead);
    for (const EditActionInfo& a : kEditActions) {
        put(" ");
        put(a.name);
        if (!a.value.empty()) {
            put("=");
            put(a.value);
        }
    }
}

constexpr std::size_t SummaryLength() {
    std::size_t n = 0;
    SummaryPieces([&n](std::string_view piece) { n += piece.size(); });
    return n;
}

constexpr std::array<char, SummaryLength() + 1> MakeSummary() {
    std::array<char, SummaryLength() + 1> text{};
    std::size_t at = 0;
    SummaryPieces([&](std::string_view piece) {
        for (char c : piece)
            text[at++] = c;
    });
    text[at] = '\0';
    return text;
}

inline constexpr auto kSummaryText = MakeSummary();

} // namespace edit_table_detail

// What lumetra-cli --help says of edit.
inline constexpr const char* kEditSummary = edit_table_detail::kSummaryText.data();

} // namespace cli
