// SPDX-License-Identifier: GPL-3.0-or-later
// Kept as a list of the few informing texts rather than of the refusing
// ones: a message added to the window later then stops a script until it
// is known to be harmless, which never lets a refused gesture pass as done.

#include "cli/edit_messages.h"

#include "db/channel_db.h"
#include "db/version_history.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace cli {

namespace {

// A key the field does not take: the key is dropped, typing goes on.
constexpr std::string_view kRefusedKey = "Number or alphabet";
// After a receive: the received file is there to be opened.
constexpr std::string_view kOpenReceived = "Please open the file";
// "==>" with channels already in the group: the others were added.
constexpr std::string_view kAlreadyAdded = " things are being added already";

// The reports of the ordering tools, which tell what a step did: the
// summary of an applied order, the duplicates selected, a CSV taken in.
constexpr std::string_view kNoDuplicates = "No duplicate channels.";
constexpr std::string_view kCountedReports[] = {
    " channel matched the reference",
    " channels matched the reference",
    " duplicate channel selected",
    " duplicate channels selected",
    " row read: ",
    " rows read: ",
};

bool IsOrderReport(const std::string& text) {
    if (text == kNoDuplicates)
        return true;
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    if (digits == 0)
        return false;
    const std::string_view rest = std::string_view(text).substr(digits);
    for (std::string_view report : kCountedReports)
        if (rest.substr(0, report.size()) == report)
            return true;
    return false;
}

bool IsAlreadyAdded(const std::string& text) {
    const std::size_t digits = text.size() - std::min(text.size(), kAlreadyAdded.size());
    if (digits == 0 || std::string_view(text).substr(digits) != kAlreadyAdded)
        return false;
    for (std::size_t i = 0; i < digits; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

bool IsInformingMessage(const std::string& text) {
    if (text == kRefusedKey || text == kOpenReceived || IsAlreadyAdded(text) || IsOrderReport(text))
        return true;
    // A save asked for by the unsaved-changes question wrote the file but
    // could not keep its version: the file is saved all the same.
    return theDb.m_historyError != 0 &&
           text == HistoryFailureText(theDb.m_path, theDb.m_historyFolder, theDb.m_historyError);
}

std::string InformingMessagesHelp() {
    return "\"" + std::string(kRefusedKey) + "\", \"N" + std::string(kAlreadyAdded) + "\", \"" +
           std::string(kOpenReceived) + "\", the reports of the ordering tools";
}

} // namespace cli
