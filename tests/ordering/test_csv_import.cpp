// SPDX-License-Identifier: GPL-3.0-or-later
// Names and locks from an edited export: what a sound CSV changes, that the
// names it leaves alone keep their stored bytes, and that one unsound row
// refuses the whole CSV with its line.

#include "editing/ordering/csv_import.h"
#include "tests/ordering/ordering_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}

// The CSV with the cell of column col (0 No, 1 Sat Name, 2 SID, 3 Ch name,
// 4 Lock, 5 TP) of data row row replaced.
std::string WithCell(std::string csv, int row, int col, const std::string& value) {
    std::size_t at = 0;
    for (int line = 0; line <= row; ++line)
        at = csv.find("\r\n", at) + 2;
    for (int c = 0; c < col; ++c)
        at = csv.find(',', at) + 1;
    const std::size_t end = csv.find_first_of(",\r", at);
    return csv.replace(at, end - at, value);
}

class CsvImport : public testing::Test {
protected:
    void SetUp() override {
        ordtest::LoadGenerated(ordtest::CornerFile(), dir.File("a.bin"), db);
        listed = ordtest::ListedRecords(db);
        csv = ordtest::ExportLikeCsv(db, listed);
    }
    bool Import(const std::string& text, bool order = false) {
        error.clear();
        return ordering::ImportCsv(db, text, order, result, error);
    }
    testline::TempDir dir;
    ChannelDb db;
    std::vector<int> listed;
    std::string csv;
    ordering::CsvImportResult result;
    std::string error;
};

TEST_F(CsvImport, AnExportTakenBackChangesNoByte) {
    ASSERT_TRUE(Import(csv, true)) << error;
    EXPECT_EQ(result.rows, static_cast<int>(listed.size()));
    EXPECT_EQ(result.renamed, 0);
    EXPECT_EQ(result.locksChanged, 0);
    EXPECT_EQ(0, std::memcmp(result.channels.data(), db.m_channels.data(),
                             db.m_channels.size() * sizeof(ChannelRecord)));
    EXPECT_EQ(result.order, db.m_order);
}

TEST_F(CsvImport, TakesNamesLocksAndTheRowsOrder) {
    std::vector<int> wanted = listed;
    std::reverse(wanted.begin(), wanted.end());
    std::string text = ordtest::ExportLikeCsv(db, wanted);
    // Rows 0 and 1 of the reversed list; the full 17 bytes on row 2.
    text = WithCell(text, 0, 3, "New Name 1");
    text =
        WithCell(text, 1, 4,
                 ChannelDb::GetChannelFlag(db.Channel(wanted[1])->flags, CHF_LOCKED) ? " " : "O");
    text = WithCell(text, 2, 3, "Seventeen bytes x");
    const std::vector<ChannelRecord> before = db.m_channels;
    ASSERT_TRUE(Import(text, true)) << error;
    EXPECT_EQ(result.renamed, 2);
    EXPECT_EQ(result.locksChanged, 1);
    db.m_channels = result.channels;
    db.m_order = result.order;
    EXPECT_EQ(ordtest::Name(db, wanted[0]), "New Name 1");
    EXPECT_EQ(std::string(db.Channel(wanted[2])->name, CHANNEL_NAME_LEN), "Seventeen bytes x");
    EXPECT_EQ(ordtest::ListedRecords(db), wanted);
    // Every other record stays byte for byte, names with control codes
    // (shown without them) too.
    int highByteNames = 0;
    for (std::size_t k = 3; k < wanted.size(); ++k) {
        const int c = wanted[k];
        EXPECT_EQ(0, std::memcmp(&result.channels[Idx(c)], &before[Idx(c)], sizeof(ChannelRecord)))
            << "channel " << c;
        const std::string name = ordtest::Name(db, c);
        highByteNames += std::any_of(name.begin(), name.end(), [](char ch) {
            return static_cast<unsigned char>(ch) >= 0x80;
        });
    }
    EXPECT_GT(highByteNames, 0);
    ChannelDb reloaded;
    ordtest::SaveAndReload(db, reloaded);
}

// An export of one TP's view, its rows reversed: those channels change
// places among their own, the rest of the list stays.
TEST_F(CsvImport, APartialExportReordersItsOwnPlacesOnly) {
    const int tp = ChannelDb::Swap16(db.Channel(listed[9])->tpNumber);
    std::vector<int> part;
    for (int c : listed)
        if (ChannelDb::Swap16(db.Channel(c)->tpNumber) == tp)
            part.push_back(c);
    ASSERT_GT(part.size(), 2u);
    std::vector<int> reversed(part.rbegin(), part.rend());
    ASSERT_TRUE(Import(ordtest::ExportLikeCsv(db, reversed), true)) << error;
    db.m_order = result.order;
    std::vector<int> want = listed;
    std::size_t next = 0;
    for (int& c : want)
        if (ChannelDb::Swap16(db.Channel(c)->tpNumber) == tp)
            c = reversed[next++];
    EXPECT_EQ(ordtest::ListedRecords(db), want);
}

// The second channel is the first one's twin: a row renames only its own.
TEST_F(CsvImport, TwinsKeepTheirOwnNames) {
    const std::string text = WithCell(csv, 1, 3, "Twin B");
    ASSERT_TRUE(Import(text)) << error;
    EXPECT_EQ(result.renamed, 1);
    const ChannelRecord& a = result.channels[Idx(listed[0])];
    const ChannelRecord& b = result.channels[Idx(listed[1])];
    EXPECT_EQ(std::string(b.name, strnlen(b.name, CHANNEL_NAME_LEN)), "Twin B");
    EXPECT_EQ(std::string(a.name, strnlen(a.name, CHANNEL_NAME_LEN)), ordtest::Name(db, listed[0]));
}

struct Unsound {
    const char* name;
    int row, col;
    std::string value;
    const char* want;
};

class CsvImportRefuses : public CsvImport, public testing::WithParamInterface<Unsound> {};

TEST_P(CsvImportRefuses, NothingIsTakenAndTheLineIsNamed) {
    const Unsound& u = GetParam();
    // An edit on an earlier row that would be taken were the CSV sound.
    std::string text = WithCell(csv, 0, 3, "Changed");
    text = WithCell(text, u.row, u.col, u.value);
    EXPECT_FALSE(Import(text, true));
    EXPECT_NE(error.find(u.want), std::string::npos) << error;
    EXPECT_TRUE(result.channels.empty());
    EXPECT_TRUE(result.order.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CsvImportRefuses,
    testing::Values(Unsound{"name_too_long", 9, 3, "Eighteen bytes xyz", "Line 11 "},
                    Unsound{"name_with_a_dash", 4, 3, "Sky-One", "Line 6 "},
                    Unsound{"name_with_a_high_byte", 4, 3, "Caf\xE9", "letters, digits"},
                    Unsound{"no_such_channel", 6, 5, "1399", "Line 8 of the CSV names no channel"},
                    Unsound{"other_satellite", 6, 1, "Nowhere", "Line 8 "},
                    Unsound{"sid_not_a_number", 3, 2, "12a", "Line 5 "},
                    Unsound{"bad_lock", 7, 4, "X", "Line 9 of the CSV has \"X\" as its Lock"},
                    Unsound{"quote_in_field", 7, 3, "A\"B", "Line 9 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CsvImport, ARowTwiceAndAMissingColumnAreRefused) {
    std::string twice = csv;
    const std::size_t first = twice.find("\r\n") + 2;
    twice += twice.substr(first, twice.find("\r\n", first) + 2 - first);
    EXPECT_FALSE(Import(twice));
    EXPECT_NE(error.find("Line " + std::to_string(listed.size() + 2)), std::string::npos) << error;
    EXPECT_FALSE(Import("No,SID,Ch name\r\n1,5,A\r\n"));
    EXPECT_NE(error.find("\"Sat Name\""), std::string::npos) << error;
}

} // namespace

namespace {

// As a spreadsheet saves it: a byte order mark, ";" between the cells.
TEST_F(CsvImport, FromAFileAsASpreadsheetSavesIt) {
    std::string text = "\xEF\xBB\xBF" + ordtest::ExportLikeCsv(db, listed, ';');
    const std::size_t row1 = text.find("\r\n") + 2;
    const std::size_t name = [&] {
        std::size_t at = row1;
        for (int c = 0; c < 3; ++c)
            at = text.find(';', at) + 1;
        return at;
    }();
    text.replace(name, text.find(';', name) - name, "Renamed");
    const std::string path = dir.File("edited.csv");
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(ordering::ImportCsvFile(db, path, false, result, error)) << error;
    EXPECT_EQ(result.renamed, 1);
    EXPECT_EQ(std::string(result.channels[Idx(listed[0])].name), "Renamed");

    EXPECT_FALSE(ordering::ImportCsvFile(db, dir.File("none.csv"), false, result, error));
    EXPECT_NE(error.find("none.csv"), std::string::npos) << error;
}

} // namespace
