// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ordering/csv_import.h"

#include "db/db_result.h"
#include "db/file_io.h"
#include "editing/ordering/csv_reader.h"
#include "editing/ordering/order_rows.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace ordering {

namespace {

std::string At(int line) {
    return "Line " + std::to_string(line) + " of the CSV";
}

} // namespace

// The ranges are spelled out so that the locale has no say; bytes outside ASCII are refused.
bool IsNameCharAllowed(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
           ch == ' ';
}

// Edits copies and fills result after the last row has passed, so one bad line refuses the whole
// CSV and leaves result empty.
bool ImportCsv(const ChannelTables& db, std::string_view text, bool takeOrder,
               CsvImportResult& result, std::string& error) {
    result = CsvImportResult{};
    CsvTable table;
    if (!ReadCsv(text, table, error))
        return false;
    const int satCol = CsvColumn(table, "Sat Name");
    const int tpCol = CsvColumn(table, "TP");
    const int sidCol = CsvColumn(table, "SID");
    const int nameCol = CsvColumn(table, "Ch name");
    const int lockCol = CsvColumn(table, "Lock");
    // These three columns identify the channel and must be there. "Ch name" and "Lock" may be
    // missing; names or locks then stay as they are.
    for (auto [col, header] : {std::pair{satCol, "Sat Name"}, {tpCol, "TP"}, {sidCol, "SID"}})
        if (col < 0) {
            error = std::string("The CSV's header has no \"") + header +
                    "\" column, which finds each row's channel.";
            return false;
        }

    const std::vector<int> places = AllChannelsPlaces(db);
    std::unordered_map<int, std::vector<int>> bySid;
    std::vector<ChannelFacts> facts;
    facts.reserve(places.size());
    // k is the shared index of places, facts and taken, and the value stored in bySid.
    for (std::size_t k = 0; k < places.size(); ++k) {
        facts.push_back(FactsOf(db, ListedChannel(db, places[k])));
        bySid[facts.back().sid].push_back(static_cast<int>(k));
    }
    std::vector<std::string> satNames;
    for (int sat = 0; sat < MAX_SATS; ++sat)
        satNames.push_back(SatelliteName(db, sat));

    std::vector<ChannelRecord> channels = db.m_channels;
    std::vector<bool> taken(places.size(), false);
    std::vector<int> rowOrder;
    int renamed = 0;
    int locks = 0;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<std::string>& cells = table.rows[r];
        const int line = table.lines[r];
        int tp = 0;
        int sid = 0;
        if (!CsvNumber(cells[Idx(tpCol)], tp) || !CsvNumber(cells[Idx(sidCol)], sid)) {
            error = At(line) + " needs numbers as its TP and SID.";
            return false;
        }
        const std::string& satName = cells[Idx(satCol)];
        const std::string* name = nameCol >= 0 ? &cells[Idx(nameCol)] : nullptr;
        // Twins (one TP, one SID) keep their own names: the one whose name
        // the row shows unchanged is taken first.
        int found = -1;
        if (const auto it = bySid.find(sid); it != bySid.end())
            for (int k : it->second) {
                const ChannelFacts& f = facts[Idx(k)];
                // The satellite range is tested before satNames is indexed. A channel already
                // taken is passed over, so two rows never edit the same record.
                if (taken[Idx(k)] || f.tp != tp || f.sat < 0 || f.sat >= MAX_SATS ||
                    satNames[Idx(f.sat)] != satName)
                    continue;
                // The first free channel that fits is the fallback when none has the row's name.
                // With twins "A" and "B", a row "B" takes the second; a following row "C" falls
                // back to the first and renames it.
                if (found < 0)
                    found = k;
                if (name && ShownName(*db.Channel(f.record)) == *name) {
                    found = k;
                    break;
                }
            }
        // Also reached when the channel exists but an earlier row took it, as with a line that
        // stands twice in the CSV.
        if (found < 0) {
            error = At(line) + " names no channel of this file: TP " + std::to_string(tp) + " of " +
                    CsvQuoted(satName) + " has no channel with SID " + std::to_string(sid) +
                    " that an earlier row did not take.";
            return false;
        }
        taken[Idx(found)] = true;
        rowOrder.push_back(found);
        // Refers to the copy, so the edits below do not reach db.
        ChannelRecord& rec = channels[Idx(facts[Idx(found)].record)];

        // A name shown as the list shows it is the stored name unchanged,
        // control codes and all.
        if (name && *name != ShownName(rec) && *name != StoredName(rec)) {
            // A name that fills the field exactly is allowed; it is stored without a NUL.
            if (name->size() > Idx(CHANNEL_NAME_LEN)) {
                error = At(line) + " has the name " + CsvQuoted(*name) + ", longer than the " +
                        std::to_string(CHANNEL_NAME_LEN) + " bytes a channel name holds.";
                return false;
            }
            for (char ch : *name)
                if (!IsNameCharAllowed(ch)) {
                    error = At(line) + " has the name " + CsvQuoted(*name) + ": a channel name " +
                            "takes letters, digits and spaces only.";
                    return false;
                }
            // The NUL only when the name is shorter than the field; the
            // bytes behind it stay as they were.
            std::memcpy(rec.name, name->data(), name->size());
            // "X" written over "ABC" leaves X, NUL, C. An empty name puts the NUL first and so
            // clears the name.
            if (name->size() < Idx(CHANNEL_NAME_LEN))
                rec.name[name->size()] = '\0';
            ++renamed;
        }
        if (lockCol >= 0) {
            const std::string& cell = cells[Idx(lockCol)];
            // -1 stands for a cell that is neither form. An empty cell counts as blank too,
            // because find_first_not_of finds nothing in it.
            int locked = -1;
            if (cell == "O" || cell == "o")
                locked = 1;
            else if (cell.find_first_not_of(' ') == std::string::npos)
                locked = 0;
            if (locked < 0) {
                error = At(line) + " has " + CsvQuoted(cell) +
                        " as its Lock: \"O\" locks the channel, a blank cell unlocks it.";
                return false;
            }
            // Written and counted only on a real change, so importing an unedited export reports
            // no locks changed.
            if (ChannelDb::GetChannelFlag(rec.flags, CHF_LOCKED) != locked) {
                rec.flags = ChannelDb::SetChannelFlag(rec.flags, CHF_LOCKED, locked);
                ++locks;
            }
        }
    }
    result.channels = std::move(channels);
    result.order = db.m_order;
    if (takeOrder) {
        // The rows' channels change places among the places they hold, so an
        // export of one satellite or TP reorders that part of the list only.
        std::vector<int> held;
        std::vector<int> from;
        // held becomes the sorted places to fill, from stays in row order. Rows for the channels
        // at places 30, 10, 20 fill place 10 from 30, place 20 from 10 and place 30 from 20; all
        // other places keep their entries.
        for (int k : rowOrder) {
            held.push_back(places[Idx(k)]);
            from.push_back(places[Idx(k)]);
        }
        std::sort(held.begin(), held.end());
        result.order = Rearranged(db.m_order, held, from);
    }
    result.rows = static_cast<int>(table.rows.size());
    result.renamed = renamed;
    result.locksChanged = locks;
    return true;
}

// Reads the file, up to CSV_MAX_BYTES, and hands its text to ImportCsv.
bool ImportCsvFile(const ChannelTables& db, const std::string& path, bool takeOrder,
                   CsvImportResult& result, std::string& error) {
    result = CsvImportResult{};
    std::vector<std::uint8_t> bytes;
    int cause = 0;
    if (const DbResult read = ReadFileBytes(path, CSV_MAX_BYTES, bytes, &cause); read != DB_OK) {
        error = DbResultText(read, path, cause);
        return false;
    }
    // The view borrows the buffer, so bytes must outlive the call below.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!ImportCsv(db, text, takeOrder, result, error)) {
        // ImportCsv knows the line but not the file, so the path is put in front here.
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace ordering
