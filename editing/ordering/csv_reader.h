// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CSV as spreadsheets write it: UTF-8 with or without a byte order mark,
// CRLF or LF line ends, RFC 4180 quotes (a quoted field may hold the
// separator, quotes doubled and line ends), and ";" or "," as the separator,
// whichever the header line uses. Cells keep their bytes as they are.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ordering {

// The largest CSV read from a file: far more than the export of a full list.
constexpr std::size_t CSV_MAX_BYTES = 16u << 20;

struct CsvTable {
    char separator = ',';
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines; // the line each row starts on, from 1
};

// false, with one sentence naming the line in error, for text that is not
// such a CSV: an unclosed quote, a quote inside an unquoted field, text
// after a closing quote, or a row of another width than the header. Empty
// lines are passed over.
bool ReadCsv(std::string_view text, CsvTable& table, std::string& error);

// The column whose header is name (ASCII case and surrounding blanks
// ignored), -1 when there is none.
int CsvColumn(const CsvTable& table, std::string_view name);

// A cell holding a decimal number, blanks around it allowed.
bool CsvNumber(std::string_view cell, int& value);

// A cell's text in double quotes, as messages name it.
std::string CsvQuoted(std::string_view cell);

} // namespace ordering
