#pragma once
// CSV as RFC 4180 (CRLF line ends, fields quoted when they need it), the
// form in which lumetra-cli prints a list's rows.

#include <string>
#include <vector>

namespace cli {

std::string CsvLine(const std::vector<std::string>& fields);

} // namespace cli
