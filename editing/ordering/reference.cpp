// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ordering/reference.h"

#include "db/db_result.h"
#include "db/file_io.h"
#include "editing/ordering/csv_reader.h"
#include "editing/ordering/order_rows.h"

namespace ordering {

namespace {

// Turns a file into reference rows that say only what their source tells. LoadReference reads the
// bytes and first tries them as a channel data file; if that fails and they hold no NUL, it reads
// them as a CSV. Both ways fill RefRow, where an unset field means not told. The cell parsers
// therefore keep two outcomes apart: a blank cell gives no value, while an unreadable one also
// sets bad, which makes ReferenceFromCsv refuse the whole text.
std::optional<int> Number(std::string_view cell, bool& bad) {
    if (cell.find_first_not_of(' ') == std::string_view::npos)
        return std::nullopt;
    int v = 0;
    // CsvNumber takes a minus sign, so negative numbers are refused here.
    if (!CsvNumber(cell, v) || v < 0) {
        bad = true;
        return std::nullopt;
    }
    return v;
}

// The match is exact: "Auto" or a V with a blank beside it sets bad.
std::optional<int> Polarization(std::string_view cell, bool& bad) {
    if (cell == "V" || cell == "v")
        return 0;
    if (cell == "H" || cell == "h")
        return 1;
    if (cell == "AUTO" || cell == "auto")
        return 2;
    if (!cell.empty())
        bad = true;
    return std::nullopt;
}

std::string RowLabel(const std::string& where, const RefRow& r) {
    std::string label = where;
    if (r.sid)
        label += ", SID " + std::to_string(*r.sid);
    if (r.name)
        label += ", " + CsvQuoted(*r.name);
    return label;
}

// A channel of a file tells everything it has.
RefRow RowOf(const ChannelFacts& f, const std::string& where) {
    // tp stays unset, because f.tp counts in the TP table of the file the channel came from.
    RefRow r;
    r.sat = f.sat;
    r.freq = f.freq;
    r.pol = f.pol;
    r.sid = f.sid;
    r.name = f.name;
    r.label = RowLabel(where, r);
    return r;
}

} // namespace

Reference ReferenceFromDb(const ChannelDb& ref) {
    Reference out;
    const std::vector<int> places = AllChannelsPlaces(ref);
    // Row position of each channel record, -1 while it has none. The groups below use it to refer
    // to rows.
    std::vector<int> rowOfRecord(Idx(std::max(ref.m_capacity, 0)), -1);
    out.rows.reserve(places.size());
    for (int s : places) {
        const ChannelFacts f = FactsOf(ref, ListedChannel(ref, s));
        RefRow r = RowOf(f, "No " + std::to_string(out.rows.size() + 1));
        rowOfRecord[Idx(f.record)] = static_cast<int>(out.rows.size());
        out.rows.push_back(std::move(r));
    }
    out.hasGroups = true;
    for (int g = 0; g < FAV_GROUPS; ++g)
        for (const GroupMember& m : GroupMembers(ref, g)) {
            // The list does not show this member, so it gets a position behind rows: with 300 rows
            // and 2 such members so far, 302. This holds because rows no longer grows. Noting the
            // position lets other groups share the row.
            if (rowOfRecord[Idx(m.record)] < 0) {
                RefRow r = RowOf(FactsOf(ref, m.record), "group " + std::to_string(g));
                rowOfRecord[Idx(m.record)] =
                    static_cast<int>(out.rows.size() + out.groupOnlyRows.size());
                out.groupOnlyRows.push_back(std::move(r));
            }
            out.groups[Idx(g)].push_back(rowOfRecord[Idx(m.record)]);
        }
    out.groupNames = ref.m_favNames;
    return out;
}

bool ReferenceFromCsv(std::string_view text, Reference& ref, std::string& error) {
    // When false is returned, ref may still hold the rows before the refused line, so it is to be
    // used only after true.
    ref = Reference{};
    CsvTable table;
    if (!ReadCsv(text, table, error))
        return false;
    const int sidCol = CsvColumn(table, "SID");
    const int nameCol = CsvColumn(table, "Ch name");
    if (sidCol < 0 && nameCol < 0) {
        error = "The CSV's header names neither \"SID\" nor \"Ch name\".";
        return false;
    }
    const int satCol = CsvColumn(table, "Sat Name");
    const int tpCol = CsvColumn(table, "TP");
    const int freqCol = CsvColumn(table, "Freq.");
    const int polCol = CsvColumn(table, "P.");
    ref.rows.reserve(table.rows.size());
    for (std::size_t k = 0; k < table.rows.size(); ++k) {
        const std::vector<std::string>& cells = table.rows[k];
        const std::string where = "line " + std::to_string(table.lines[k]);
        RefRow r;
        bool bad = false;
        // The three calls for a row share bad. Once it is set, a later call with a sound cell
        // enters the error branch too, and error.empty() keeps the first message. That needs error
        // to come in empty.
        auto numberAt = [&](int col, const char* header) -> std::optional<int> {
            if (col < 0)
                return std::nullopt;
            std::optional<int> v = Number(cells[Idx(col)], bad);
            if (bad && error.empty())
                error = "Line " + std::to_string(table.lines[k]) + " of the CSV has " +
                        CsvQuoted(cells[Idx(col)]) + " as its " + header +
                        ", which is not a number.";
            return v;
        };
        r.sid = numberAt(sidCol, "SID");
        r.tp = numberAt(tpCol, "TP");
        r.freq = numberAt(freqCol, "frequency");
        if (bad)
            return false;
        if (polCol >= 0) {
            r.pol = Polarization(cells[Idx(polCol)], bad);
            if (bad) {
                error = "Line " + std::to_string(table.lines[k]) + " of the CSV has " +
                        CsvQuoted(cells[Idx(polCol)]) + " as its polarization (V, H or AUTO).";
                return false;
            }
        }
        if (satCol >= 0)
            r.satName = cells[Idx(satCol)];
        // An empty name cell counts as not told, while an empty satellite cell is stored as an
        // empty name.
        if (nameCol >= 0 && !cells[Idx(nameCol)].empty())
            r.name = cells[Idx(nameCol)];
        r.shownName = true;
        r.label = RowLabel(where, r);
        ref.rows.push_back(std::move(r));
    }
    return true;
}

bool LoadReference(const std::string& path, Reference& ref, std::string& error) {
    std::vector<std::uint8_t> bytes;
    int cause = 0;
    // A CSV of a full list is larger than any channel data file.
    if (const DbResult read = ReadFileBytes(path, CSV_MAX_BYTES, bytes, &cause); read != DB_OK) {
        error = DbResultText(read, path, cause);
        return false;
    }
    ChannelDb db;
    // Stands as the reason when the bytes exceed IMAGE_MAX and are never tried as a channel data
    // file.
    DbResult loaded = DB_TOO_LONG;
    if (bytes.size() <= Idx(IMAGE_MAX))
        loaded = ChannelDb::BuildFromImage(bytes, db);
    if (loaded == DB_OK) {
        ref = ReferenceFromDb(db);
        return true;
    }
    // Text has no NUL byte; a channel data file always has some, and is
    // then told why it cannot be used.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.find('\0') != std::string_view::npos) {
        error = DbResultText(loaded, path);
        return false;
    }
    // The CSV messages name a line but not the file, so the path is put in front.
    if (!ReferenceFromCsv(text, ref, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace ordering
