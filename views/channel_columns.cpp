// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list's columns: header, width and the cell of each record.

#include "views/list_columns.h"

#include "db/channel_db.h"
#include "views/channel_text.h"

namespace {

// Turns one ChannelRowSource into cell texts through a table of functions, so that a fill can loop
// over the columns and an edit can redraw a single cell by its index. Stored 16-bit numbers pass
// through Field first, while flags and group bits are read with ChannelDb's accessors.
std::string Num(int v) {
    return std::to_string(v);
}

int Field(std::uint16_t stored) {
    return ChannelDb::Swap16(stored);
}

std::string CaText(const ChannelRowSource& row) {
    const bool scrambled = ChannelDb::GetChannelFlag(row.record.flags, CHF_SCRAMBLED) != 0;
    // The group bits come from the order entry, not the record, and one set bit is enough: the
    // cell does not tell which group.
    const bool inGroup = ChannelDb::GetOrderField(row.entry, ORD_FAV_MASK) != 0;
    return scrambled && inGroup ? "$ F" : scrambled ? "$" : inGroup ? " F" : " ";
}

} // namespace

// Entry order must match the CH_COL_ constants that index this table. The first cell must stay a
// plain number, since the list reads it back with atoi.
const ChannelListColumn CHANNEL_COLUMNS[CH_COL_COUNT] = {
    {"No", 30, [](const ChannelRowSource& r) { return Num(r.no); }},
    {"Sat Name", 70, [](const ChannelRowSource& r) { return SatNameText(r.tables, r.sat); }},
    {"SID", 45,
     [](const ChannelRowSource& r) {
         return Num(Field(r.record.serviceId) + SidDisplayOffset(r.sat));
     }},
    {"Ch name", 70, [](const ChannelRowSource& r) { return FormatChannelName(r.record.name); }},
    {"CA", 30, CaText},
    {"Lock", 25,
     [](const ChannelRowSource& r) {
         return std::string(ChannelDb::GetChannelFlag(r.record.flags, CHF_LOCKED) ? "O" : " ");
     }},
    {"VPID", 41, [](const ChannelRowSource& r) { return Num(Field(r.record.videoPid)); }},
    {"APID", 41, [](const ChannelRowSource& r) { return Num(Field(r.record.audioPid)); }},
    {"PCR", 41, [](const ChannelRowSource& r) { return Num(Field(r.record.pcrPid)); }},
    {"TV/Radio", 50,
     [](const ChannelRowSource& r) {
         return std::string(
             ChannelDb::GetChannelFlag(r.record.flags, CHF_SERVICE_TYPE) == 1 ? "TV" : "Radio");
     }},
    {"TP", 30, [](const ChannelRowSource& r) { return Num(r.tp); }},
};
