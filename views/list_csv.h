// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list's rows as CSV: RFC 4180 (CRLF line ends, fields quoted when they
// need it), the column headers first, every cell as the bytes it holds. The
// form of lumetra-cli export and of File > Export as CSV.

#include "platform/controls.h"

#include <string>
#include <vector>

std::string CsvLine(const std::vector<std::string>& fields);
// Every row of list, after a line of its column headers.
std::string ListCsv(const plat::ListView& list);
