// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of the four lists, each list's an enum with one table: the
// header, the width in pixels and, for the channel list, how a record's
// cell is written. Header clicks sort by the cells as shown (SortByHeader),
// so a column's sort follows from its format.

#include "db/channel_tables.h"

#include <string>

struct ListColumn {
    const char* header;
    int width;
};

enum SatColumn { SAT_COL_NO, SAT_COL_NAME, SAT_COL_COUNT };
enum TpColumn {
    TP_COL_NO,
    TP_COL_FREQ,
    TP_COL_POL,
    TP_COL_SR,
    TP_COL_TV,
    TP_COL_RADIO,
    TP_COL_COUNT
};
enum FavColumn { FAV_COL_NO, FAV_COL_SID, FAV_COL_NAME, FAV_COL_COUNT };
enum ChannelColumn {
    CH_COL_NO,
    CH_COL_SAT_NAME,
    CH_COL_SID,
    CH_COL_NAME,
    CH_COL_CA,
    CH_COL_LOCK,
    CH_COL_VPID,
    CH_COL_APID,
    CH_COL_PCR,
    CH_COL_TV_RADIO,
    CH_COL_TP,
    CH_COL_COUNT
};

inline constexpr ListColumn SAT_COLUMNS[SAT_COL_COUNT] = {{"No", 40}, {"Name", 160}};
inline constexpr ListColumn TP_COLUMNS[TP_COL_COUNT] = {{"No", 30},  {"Freq.", 50}, {"P.", 20},
                                                        {"S/R", 50}, {"TV", 30},    {"Radio", 42}};
inline constexpr ListColumn FAV_COLUMNS[FAV_COL_COUNT] = {{"No", 40}, {"SID", 50}, {"Ch name", 70}};

// What a channel row is drawn from: its record and the order entry listing it.
struct ChannelRowSource {
    const ChannelTables& tables;
    int no;
    const ChannelRecord& record;
    OrderEntry entry;
    int tp;
    int sat;
};

struct ChannelListColumn {
    const char* header;
    int width;
    std::string (*cell)(const ChannelRowSource& row);
};

extern const ChannelListColumn CHANNEL_COLUMNS[CH_COL_COUNT];
