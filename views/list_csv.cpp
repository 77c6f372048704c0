// SPDX-License-Identifier: GPL-3.0-or-later
// Fields are the stored bytes; only the quoting of RFC 4180 is added.

#include "views/list_csv.h"

// Turns lists into CSV text: ListCsv gathers the header texts and then each row's cells into one
// reused vector, and CsvLine joins them into a finished line.
std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += ',';
        const std::string& f = fields[i];
        // Only a field holding a comma, quote, CR or LF is quoted; an empty field adds nothing
        // between its commas.
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            line += f;
            continue;
        }
        line += '"';
        for (char c : f) {
            // An inner quote is written twice, so a"b becomes "a""b".
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    line += "\r\n";
    return line;
}

std::string ListCsv(const plat::ListView& list) {
    std::string out;
    std::vector<std::string> fields;
    const int cols = list.GetHeaderItemCount();
    for (int c = 0; c < cols; ++c)
        fields.push_back(list.GetColumnText(c));
    out += CsvLine(fields);
    for (int r = 0; r < list.GetItemCount(); ++r) {
        fields.clear();
        for (int c = 0; c < cols; ++c)
            fields.push_back(list.GetItemText(r, c));
        out += CsvLine(fields);
    }
    return out;
}
