// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reference order: the channels of another channel data file (its All
// Channels order and its favourite groups), or the rows of a CSV whose
// header names at least "SID" or "Ch name".

#include "db/channel_db.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordering {

// What a reference row tells of its channel; what it does not tell is not
// compared. A file's rows tell everything; a CSV's the columns it has.
struct RefRow {
    std::optional<int> sat;             // satellite number (a file)
    std::optional<std::string> satName; // the "Sat Name" cell (a CSV)
    std::optional<int> freq;            // MHz
    std::optional<int> pol;             // 0 V, 1 H, 2 AUTO
    std::optional<int> tp;              // the "TP" cell: a TP number of this file (a CSV)
    std::optional<int> sid;             // as the lists show it
    std::optional<std::string> name;
    bool shownName = false; // name is as the lists show it (a CSV), not as stored
    std::string label;      // how the summary names the row
};

struct Reference {
    std::vector<RefRow> rows;
    // A file's favourite groups: positions in rows, in list order, and the
    // groups' 16-byte name slots. Members that the channel list does not
    // show (on a satellite without a name, in the last order place) are
    // rows of their own behind rows: position rows.size() + k is
    // groupOnlyRows[k].
    bool hasGroups = false;
    std::array<std::vector<int>, FAV_GROUPS> groups;
    std::vector<RefRow> groupOnlyRows;
    std::vector<std::uint8_t> groupNames;
};

Reference ReferenceFromDb(const ChannelDb& ref);
// false, with the sentence that says why (a malformed line by its number).
bool ReferenceFromCsv(std::string_view text, Reference& ref, std::string& error);
// A channel data file when its bytes load as one, else a CSV.
bool LoadReference(const std::string& path, Reference& ref, std::string& error);

} // namespace ordering
