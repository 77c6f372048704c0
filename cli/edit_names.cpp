// SPDX-License-Identifier: GPL-3.0-or-later
// The field names are kept here rather than read from the labels beside
// the fields, so that a label reworded in a dialog does not break scripts.
// Column names come from the headers themselves, so a column added or moved
// is named at once.

#include "cli/edit_names.h"

#include "cli/edit_actions.h"

#include "res/resource_ids.h"

#include <cctype>
#include <string_view>

namespace cli {

namespace {

// Turns the words a script uses for dialog controls and list columns into the numbers the window
// works with, and lists those words for help. A field is found in a fixed table by dialog and name
// together, a column by deriving a name from each header of the live list and comparing. Both
// lookups try the word as a number first and turn to names only when it is not one. The field help
// walks the same table as the field lookup, so the two cannot drift apart.
struct Field {
    int dialogId;
    std::string_view name;
    int id;
};

// In the order of each dialog's labels.
const Field kFields[] = {
    {res::IDD_TP_SETTING, "frequency", res::IDC_TS_FREQ},
    {res::IDD_TP_SETTING, "symbol-rate", res::IDC_TS_SYMBOL_RATE},
    {res::IDD_TP_SETTING, "ver", res::IDC_TS_VER},
    {res::IDD_TP_SETTING, "hor", res::IDC_TS_HOR},
    {res::IDD_TP_SETTING, "auto", res::IDC_TS_AUTO},
    {res::IDD_CHANNEL_SETTING, "service-id", res::IDC_CS_SERVICE_ID},
    {res::IDD_CHANNEL_SETTING, "pmt-pid", res::IDC_CS_PMT_PID},
    {res::IDD_CHANNEL_SETTING, "pcr-pid", res::IDC_CS_PCR_PID},
    {res::IDD_CHANNEL_SETTING, "vpid", res::IDC_CS_VPID},
    {res::IDD_CHANNEL_SETTING, "apid", res::IDC_CS_APID},
    {res::IDD_CHANNEL_SETTING, "name", res::IDC_CS_NAME},
    {res::IDD_CHANNEL_SETTING, "tv", res::IDC_CS_TV},
    {res::IDD_CHANNEL_SETTING, "radio", res::IDC_CS_RADIO},
    {res::IDD_CHANNEL_SETTING, "scrambled", res::IDC_CS_SCRAMBLED},
    {res::IDD_CHANNEL_SETTING, "free", res::IDC_CS_FREE},
    {res::IDD_CHANNEL_SETTING, "lock", res::IDC_CS_LOCK},
    {res::IDD_CHANNEL_SETTING, "skip", res::IDC_CS_SKIP},
    {res::IDD_SAT_SET, "lnb-type", res::IDC_SS_LNB_TYPE},
    {res::IDD_SAT_SET, "lo-freq-low", res::IDC_SS_LO_FREQ_LOW},
    {res::IDD_SAT_SET, "lo-freq", res::IDC_SS_LO_FREQ},
    {res::IDD_SAT_SET, "diseqc", res::IDC_SS_DISEQC},
    {res::IDD_SAT_SET, "switch", res::IDC_SS_SWITCH},
    {res::IDD_SAT_SET, "22khz", res::IDC_SS_22KHZ},
    {res::IDD_SERIAL, "port", res::IDC_SERIAL_PORT},
    {res::IDD_SERIAL, "baud", res::IDC_SERIAL_BAUD},
    {res::IDD_ADD_CHANNEL, "tp", res::IDC_AC_TP_NO},
    {res::IDD_ADD_CHANNEL, "service-id", res::IDC_AC_SERVICE_ID},
    {res::IDD_ADD_CHANNEL, "pcr-pid", res::IDC_AC_PCR_PID},
    {res::IDD_ADD_CHANNEL, "video-pid", res::IDC_AC_VIDEO_PID},
    {res::IDD_ADD_CHANNEL, "audio-pid", res::IDC_AC_AUDIO_PID},
    {res::IDD_ADD_CHANNEL, "name", res::IDC_AC_NAME},
    {res::IDD_ADD_CHANNEL, "scramble", res::IDC_AC_SCRAMBLE},
    {res::IDD_ADD_CHANNEL, "lock", res::IDC_AC_LOCK},
    {res::IDD_ADD_CHANNEL, "skip", res::IDC_AC_SKIP},
    {res::IDD_ADD_TP, "sat", res::IDC_AT_SAT_NO},
    {res::IDD_ADD_TP, "frequency", res::IDC_AT_FREQ},
    {res::IDD_ADD_TP, "polarity", res::IDC_AT_POLARITY},
    {res::IDD_ADD_TP, "symbol-rate", res::IDC_AT_SYMBOL_RATE},
};

// How --help introduces each dialog's fields.
const std::pair<int, std::string_view> kDialogCaptions[] = {
    {res::IDD_TP_SETTING, "dbl-tp (TP Setting)"},
    {res::IDD_CHANNEL_SETTING, "dbl-ch (Channel Setting)"},
    {res::IDD_SAT_SET, "dbl-sat (SAT SET)"},
    {res::IDD_SERIAL, "serial-set (SERIAL)"},
    {res::IDD_ADD_CHANNEL, "add-channel (Add Channel)"},
    {res::IDD_ADD_TP, "add-tp (Add Transponder)"},
};

// Headers whose short forms would make poor names; any other header is
// named by itself in lower case, other characters turned into "-".
const std::pair<std::string_view, std::string_view> kHeaderNames[] = {
    {"Freq.", "frequency"},    {"P.", "polarity"},  {"S/R", "symbol-rate"},
    {"Sat Name", "satellite"}, {"Ch name", "name"},
};

// The table is matched exactly, case and punctuation included, before the general rule is tried.
// By that rule a header "TV/Radio" becomes "tv-radio".
std::string HeaderName(const std::string& header) {
    for (const auto& [text, name] : kHeaderNames)
        if (header == text)
            return std::string(name);
    std::string name;
    // The bytes are read as unsigned because isalnum and tolower are undefined for the negative
    // values a plain char can hold.
    for (unsigned char c : header) {
        if (std::isalnum(c))
            name += static_cast<char>(std::tolower(c));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    // A header that ends in punctuation leaves a dash behind: "No." is "no-" here and "no" after
    // the loop.
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    return name;
}

} // namespace

// A number is passed on without a look at the table or the dialog, so a control that has no name
// here can still be addressed.
bool FieldOfName(int dialogId, const std::string& name, int& id) {
    if (ParseInt(name, id))
        return true;
    // The dialog must match too: "frequency" is IDC_TS_FREQ in IDD_TP_SETTING but IDC_AT_FREQ in
    // IDD_ADD_TP.
    for (const Field& f : kFields)
        if (f.dialogId == dialogId && f.name == name) {
            id = f.id;
            return true;
        }
    return false;
}

// A number settles the matter: in a list of five columns "4" is accepted and "5" is refused
// without being tried as a name. Use col only after true, since a refused number has already been
// parsed into it.
bool ColumnOfName(const plat::ListView& list, const std::string& name, int& col) {
    const int count = list.GetHeaderItemCount();
    if (ParseInt(name, col))
        return col >= 0 && col < count;
    // Where two headers give the same name, the leftmost column wins.
    for (int c = 0; c < count; ++c)
        if (HeaderName(list.GetColumnText(c)) == name) {
            col = c;
            return true;
        }
    return false;
}

std::string FieldNamesHelp() {
    std::string text;
    constexpr std::size_t kWidth = 96;
    // The captions set the order of the dialogs, and a dialog without a caption has its fields
    // left out of the help.
    for (const auto& [dialogId, caption] : kDialogCaptions) {
        std::string line = "    " + std::string(caption) + ":";
        for (const Field& f : kFields) {
            if (f.dialogId != dialogId)
                continue;
            const std::string word = std::string(f.name) + "(" + std::to_string(f.id) + ")";
            // The 1 is the space before the word. A line of 90 takes a word of 5, making exactly
            // 96; a word of 6 starts a new line.
            if (line.size() + 1 + word.size() > kWidth) {
                text += line + "\n";
                line = "      ";
            }
            line += " " + word;
        }
        // The inner loop writes a line out only when the next word would not fit, so the last one
        // is still held here.
        text += line + "\n";
    }
    return text;
}

// No list is read here, so this text changes only by hand, while ColumnOfName follows the headers
// by itself.
std::string ColumnNamesHelp() {
    // As the window's headers name them (a test holds the two in step).
    return "    satellites: no name\n"
           "    tps: no frequency polarity symbol-rate tv radio\n"
           "    channels: no satellite sid name ca lock vpid apid pcr tv-radio tp\n"
           "    favourites: no sid name\n";
}

} // namespace cli
