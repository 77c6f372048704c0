// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader on what spreadsheets write, and on text it must refuse
// with the line at fault.

#include "editing/ordering/csv_reader.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct ReadCase {
    const char* name;
    std::string text;
    char separator;
    std::vector<std::string> header;
    Rows rows;
    std::vector<int> lines;
};

class CsvReads : public testing::TestWithParam<ReadCase> {};

// The separator is never passed in: ReadCsv has to find it from the text, and the case checks its
// choice. The ASSERT stops a failed read before its table is compared.
TEST_P(CsvReads, GivesTheCellsAndTheirLines) {
    const ReadCase& c = GetParam();
    ordering::CsvTable t;
    std::string error;
    ASSERT_TRUE(ordering::ReadCsv(c.text, t, error)) << error;
    EXPECT_EQ(t.separator, c.separator);
    EXPECT_EQ(t.header, c.header);
    EXPECT_EQ(t.rows, c.rows);
    EXPECT_EQ(t.lines, c.lines);
}

const ReadCase kReads[] = {
    {"crlf",
     "SID,Ch name\r\n1,A\r\n2,B\r\n",
     ',',
     {"SID", "Ch name"},
     {{"1", "A"}, {"2", "B"}},
     {2, 3}},
    {"lf_no_last_end",
     "SID,Ch name\n1,A\n2,B",
     ',',
     {"SID", "Ch name"},
     {{"1", "A"}, {"2", "B"}},
     {2, 3}},
    {"bom", "\xEF\xBB\xBFSID;Ch name\r\n7;x\r\n", ';', {"SID", "Ch name"}, {{"7", "x"}}, {2}},
    {"semicolons_with_commas_in_cells",
     "SID;Ch name\n1;\"a,b\"\n2;c,d\n",
     ';',
     {"SID", "Ch name"},
     {{"1", "a,b"}, {"2", "c,d"}},
     {2, 3}},
    {"quotes_doubled_and_line_ends_inside",
     "SID,Ch name\r\n1,\"say \"\"hi\"\"\"\r\n"
     "2,\"two\r\nlines\"\r\n3,\"\"\r\n",
     ',',
     {"SID", "Ch name"},
     {{"1", "say \"hi\""}, {"2", "two\r\nlines"}, {"3", ""}},
     {2, 3, 5}},
    {"empty_lines_passed_over",
     "\r\nSID,Ch name\r\n\r\n1,A\r\n\r\n",
     ',',
     {"SID", "Ch name"},
     {{"1", "A"}},
     {4}},
    {"bytes_kept", "Ch name\n\x86\xE4q \n", ',', {"Ch name"}, {{"\x86\xE4q "}}, {2}},
    {"header_only", "SID,Ch name\r\n", ',', {"SID", "Ch name"}, {}, {}},
    {"empty_trailing_cells",
     "SID,Ch name,Lock\n5,,\n",
     ',',
     {"SID", "Ch name", "Lock"},
     {{"5", "", ""}},
     {2}},
};

// The name field becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Spreadsheets, CsvReads, testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefuseCase {
    const char* name;
    std::string text;
    const char* want; // part of the sentence, with the line
};

class CsvRefuses : public testing::TestWithParam<RefuseCase> {};

TEST_P(CsvRefuses, NamesTheLine) {
    ordering::CsvTable t;
    std::string error;
    EXPECT_FALSE(ordering::ReadCsv(GetParam().text, t, error));
    EXPECT_NE(error.find(GetParam().want), std::string::npos) << error;
}

const RefuseCase kRefusals[] = {
    {"unclosed_quote", "SID,Ch name\r\n1,A\r\n2,\"B\r\n3,C\r\n", "Line 3 "},
    {"text_after_quote", "SID,Ch name\n1,\"A\"x\n", "Line 2 "},
    {"quote_inside_field", "SID,Ch name\n1,A\n2,B\"C\n", "Line 3 "},
    {"too_many_fields", "SID,Ch name\n1,A\n2,B,C\n", "Line 3 of the CSV has 3 fields"},
    {"too_few_fields", "SID;Ch name\n1;A\n\n2\n", "Line 4 of the CSV has 1 fields"},
    {"after_a_quoted_line_end", "SID,Ch name\n1,\"a\nb\"\n2\n", "Line 4 "},
    {"empty", "", "no header"},
};

INSTANTIATE_TEST_SUITE_P(Malformed, CsvRefuses, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A header that is not there gives -1, so a caller has to test the result before using it as an
// index into a row.
TEST(CsvColumn, FindsHeadersWithoutCaseOrBlanks) {
    ordering::CsvTable t;
    std::string error;
    ASSERT_TRUE(ordering::ReadCsv(" sid ,CH NAME,TP\n", t, error));
    EXPECT_EQ(ordering::CsvColumn(t, "SID"), 0);
    EXPECT_EQ(ordering::CsvColumn(t, "Ch name"), 1);
    EXPECT_EQ(ordering::CsvColumn(t, "Lock"), -1);
}

} // namespace
