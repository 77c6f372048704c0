// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ordering/csv_reader.h"

#include <charconv>

namespace ordering {

namespace {

// The header line decides: ";" when it holds more of them than commas,
// outside quotes.
char SeparatorOf(std::string_view text) {
    // Only the first line is counted. A doubled quote flips quoted twice and so leaves it as it
    // was. A header of No;Name;"a,b" counts two semicolons and no comma, which gives ";". Equal
    // counts, as in a header of one column, give ",".
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (char ch : text) {
        if (ch == '"')
            quoted = !quoted;
        else if (!quoted && (ch == '\n' || ch == '\r'))
            break;
        else if (!quoted && ch == ',')
            ++commas;
        else if (!quoted && ch == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

std::string LineText(int line) {
    return "Line " + std::to_string(line) + " of the CSV";
}

std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// Only A to Z are folded, so the bytes of other UTF-8 letters must match exactly.
bool SameWordNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

bool ReadCsv(std::string_view text, CsvTable& table, std::string& error) {
    table = CsvTable{};
    // Left in place, the mark would become part of the first header cell, and CsvColumn would not
    // find that column.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    table.separator = SeparatorOf(text);
    const char sep = table.separator;

    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool haveHeader = false;
    while (i < n) {
        // Kept apart from line, which moves on when a quoted field of this row holds line ends.
        const int rowLine = line;
        std::vector<std::string> fields;
        bool rowEnded = false;
        while (!rowEnded) {
            std::string field;
            // A quote opens a field only as its very first byte. After a blank it falls to the
            // unquoted branch, which refuses it.
            if (i < n && text[i] == '"') {
                const int fieldLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char ch = text[i++];
                    if (ch == '"') {
                        // Two quotes stand for one: "a""b" is read as a"b. A single one closes the
                        // field.
                        if (i < n && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    // A CRLF inside quotes counts as one line: the CR is passed over here and its
                    // LF counted. Both bytes still go into the field.
                    if (ch == '\n' || (ch == '\r' && (i >= n || text[i] != '\n')))
                        ++line;
                    field += ch;
                }
                if (!closed) {
                    error = LineText(fieldLine) + " opens a quote that is never closed.";
                    return false;
                }
                if (i < n && text[i] != sep && text[i] != '\r' && text[i] != '\n') {
                    error = LineText(line) + " has text after the closing quote of a field.";
                    return false;
                }
            } else {
                while (i < n && text[i] != sep && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') {
                        error = LineText(line) + " has a quote inside a field that is not quoted.";
                        return false;
                    }
                    field += text[i++];
                }
            }
            fields.push_back(std::move(field));
            // A separator promises another field, so a row of "a," has two, the second empty, even
            // at the end of the text.
            if (i < n && text[i] == sep) {
                ++i;
                continue;
            }
            // A line end (CRLF, LF or a lone CR) or the end of the text.
            if (i < n && text[i] == '\r')
                ++i;
            if (i < n && text[i] == '\n')
                ++i;
            ++line;
            rowEnded = true;
        }
        // A line holding just "" looks the same as an empty one here and is passed over too. Its
        // number has been counted already, so later messages stay right.
        if (fields.size() == 1 && fields[0].empty())
            continue;
        if (!haveHeader) {
            table.header = std::move(fields);
            haveHeader = true;
            continue;
        }
        // Equal width lets callers index a row's cells with any column CsvColumn finds, without
        // checking the row's size.
        if (fields.size() != table.header.size()) {
            error = LineText(rowLine) + " has " + std::to_string(fields.size()) +
                    " fields where the header has " + std::to_string(table.header.size()) + ".";
            return false;
        }
        // rows and lines grow together: lines[k] belongs to rows[k].
        table.rows.push_back(std::move(fields));
        table.lines.push_back(rowLine);
    }
    if (!haveHeader) {
        error = "The CSV is empty: it has no header line.";
        return false;
    }
    return true;
}

// value counts only when true is returned: "12a" fails but has already stored 12. A minus sign is
// taken, a plus sign is not, and a number too large for int fails.
bool CsvNumber(std::string_view cell, int& value) {
    while (!cell.empty() && cell.front() == ' ')
        cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ')
        cell.remove_suffix(1);
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return !cell.empty() && ec == std::errc{} && end == cell.data() + cell.size();
}

// When the header repeats a name, the leftmost column wins.
int CsvColumn(const CsvTable& table, std::string_view name) {
    for (std::size_t c = 0; c < table.header.size(); ++c)
        if (SameWordNoCase(Trimmed(table.header[c]), name))
            return static_cast<int>(c);
    return -1;
}

// Quotes within the cell are not doubled, so the result suits messages, not CSV output.
std::string CsvQuoted(std::string_view cell) {
    std::string quoted;
    quoted.reserve(cell.size() + 2);
    quoted += '"';
    quoted += cell;
    quoted += '"';
    return quoted;
}

} // namespace ordering
